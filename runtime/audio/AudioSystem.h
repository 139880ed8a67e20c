#pragma once

#include "runtime/core/IEngineSystem.h"
#include "runtime/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Runtime
{

class AudioMixer;

namespace detail
{
class SdlAudioDevice;
}

// The engine's sound: one mixer, heard through the SDL audio device, captured offline into a buffer,
// or neither (silent: time still moves for the mixer, so sounds end and voices free up). A device that
// cannot be opened makes the run silent with one warning. Pausing the game (time scale 0) pauses the
// sounds that follow game time; music and interface sounds go on.
class AudioSystem final : public IEngineSystem
{
public:
    enum class Output
    {
        Device,
        Capture,
        Silent,
    };

    explicit AudioSystem(Output output);
    ~AudioSystem() override;

    // The audio system of the current engine, or null when it has none (then nothing sounds).
    static AudioSystem* Current();

    AudioMixer& Mixer() { return *_mixer; }
    const std::shared_ptr<AudioMixer>& SharedMixer() const { return _mixer; }
    Output ActualOutput() const { return _output; }
    // Frames the device asks for at a time (0 without a device): what play-to-sound latency is made of.
    int DeviceBufferFrames() const;

    // Capture: interleaved stereo at the mixer's rate, one frame's worth per engine frame.
    const std::vector<float>& Captured() const { return _captured; }
    Result<void> WriteCapture(const std::filesystem::path& path) const;

    void OnStart(Engine& engine) override;
    void OnUpdate() override;
    void OnFrameEnd() override;
    void OnShutdown() override;

private:
    Output _output;
    std::shared_ptr<AudioMixer> _mixer;
    std::unique_ptr<detail::SdlAudioDevice> _device;
    std::vector<float> _captured;
    std::vector<float> _scratch;
    Engine* _engine = nullptr;
    double _owedFrames = 0.0;
    bool _gamePaused = false;
};

} // namespace Runtime
