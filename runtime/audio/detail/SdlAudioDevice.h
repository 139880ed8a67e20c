#pragma once

#include "runtime/platform/Result.h"

#include <cstdint>

namespace Runtime
{
class AudioMixer;
}

namespace Runtime::detail
{

// The SDL output device: 48 kHz stereo float, its callback renders the mixer.
class SdlAudioDevice
{
public:
    static Result<void> Open(SdlAudioDevice& device, AudioMixer& mixer);
    ~SdlAudioDevice();
    int BufferFrames() const { return _bufferFrames; }

private:
    uint32_t _id = 0;
    int _bufferFrames = 0;
    bool _subsystem = false;
};

} // namespace Runtime::detail
