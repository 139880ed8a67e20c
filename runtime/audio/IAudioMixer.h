#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Runtime
{

// A mixer whose exposed parameters (e.g. "MusicVolume", "SoundVolume", in dB) the game sets.
class IAudioMixer
{
public:
    virtual ~IAudioMixer() = default;
    // False when the mixer exposes no parameter of that name.
    virtual bool SetFloat(std::string_view name, float value) = 0;
    virtual bool GetFloat(std::string_view name, float& value) const = 0;
};

// Until the audio system plugs in its mixer: keeps the values, plays nothing.
class NullAudioMixer final : public IAudioMixer
{
public:
    bool SetFloat(std::string_view name, float value) override
    {
        _values[std::string(name)] = value;
        return true;
    }
    bool GetFloat(std::string_view name, float& value) const override
    {
        auto it = _values.find(name);
        if (it == _values.end())
            return false;
        value = it->second;
        return true;
    }

private:
    std::map<std::string, float, std::less<>> _values;
};

} // namespace Runtime
