#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Runtime
{

// The mixer's groups: Master carries the other three.
enum class AudioGroup
{
    Master,
    Music,
    Sound,
    UI,
};
inline constexpr size_t AudioGroupCount = 4;

inline constexpr std::array<std::string_view, AudioGroupCount> AudioGroupNames{"Master", "Music", "Sound",
                                                                               "UI"};

// Decibels to a linear gain; -80 dB and below is silence.
float DecibelsToGain(float decibels);

// A mix: a volume in dB for every group, reached over time with AudioMixer::TransitionTo.
struct AudioMixerSnapshot
{
    std::array<float, AudioGroupCount> VolumesDb{};

    float& operator[](AudioGroup group) { return VolumesDb[size_t(group)]; }
    float operator[](AudioGroup group) const { return VolumesDb[size_t(group)]; }
};

} // namespace Runtime
