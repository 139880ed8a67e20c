/*
 * Owns the mixer and moves its time forward in one of two ways. With a device, the SDL callback
 * renders it; otherwise OnFrameEnd renders as many frames as real time has passed, into the
 * capture buffer or into nothing. OnStart settles which way holds and falls back to silent output
 * if the device fails.
 */
#include "runtime/audio/AudioSystem.h"

#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/WavFile.h"
#include "runtime/audio/detail/SdlAudioDevice.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

#include <atomic>
#include <cmath>

namespace Runtime
{
namespace
{
// Said once per process, however many engines come and go.
std::atomic<bool> s_warnedSilent{false};
} // namespace

AudioSystem::AudioSystem(Output output) : _output(output), _mixer(std::make_shared<AudioMixer>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

int AudioSystem::DeviceBufferFrames() const
{
    return _device ? _device->BufferFrames() : 0;
}

void AudioSystem::OnStart(Engine& engine)
{
    _engine = &engine;
    if (_output == Output::Capture)
        _scratch.resize(size_t(AudioMixer::SampleRate) *
                        AudioMixer::Channels); // one second, at most, a frame
    if (_output != Output::Device)
        return;
    _device = std::make_unique<detail::SdlAudioDevice>();
    if (Result<void> opened = detail::SdlAudioDevice::Open(*_device, *_mixer); !opened)
    {
        // Destroying the device undoes whatever part of Open succeeded, and the Silent output then
        // makes OnFrameEnd drive the mixer.
        _device.reset();
        _output = Output::Silent;
        if (!s_warnedSilent.exchange(true))
            Log::Warning("Audio: " + opened.Error() + "; the game runs silently");
    }
}

void AudioSystem::OnUpdate()
{
    const bool paused = Time::TimeScale() == 0.0f;
    if (paused != _gamePaused)
    {
        _gamePaused = paused;
        _mixer->SetGamePaused(paused);
    }
}

void AudioSystem::OnFrameEnd()
{
    if (_output == Output::Device)
        return; // the device's callback renders
    // Real time, so sounds that ignore a pause move on at time scale 0. The fraction is carried
    // over to avoid drift: at 0.0101 s a frame, 484.8 renders 484, then 485.6 renders 485.
    _owedFrames += double(Time::UnscaledDeltaTime()) * AudioMixer::SampleRate;
    int frames = int(std::floor(_owedFrames));
    _owedFrames -= frames;
    while (frames > 0)
    {
        // The scratch buffer holds one second, so a 2.5 s frame goes out as 48000, 48000 and
        // 24000.
        const int n = std::min(frames, AudioMixer::SampleRate);
        if (_output == Output::Capture)
        {
            _mixer->Render(_scratch.data(), n);
            _captured.insert(_captured.end(), _scratch.begin(), _scratch.begin() + n * AudioMixer::Channels);
        }
        else
            _mixer->Render(nullptr, n);
        frames -= n;
    }
}

void AudioSystem::OnShutdown()
{
    // The callback holds a bare pointer to the mixer, so the device must close while the mixer
    // still exists.
    _device.reset();
}

Result<void> AudioSystem::WriteCapture(const std::filesystem::path& path) const
{
    return WavFile::Write(path, _captured, AudioMixer::SampleRate, AudioMixer::Channels);
}

} // namespace Runtime
