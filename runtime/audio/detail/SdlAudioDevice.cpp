#include "runtime/audio/detail/SdlAudioDevice.h"

#include "runtime/audio/AudioMixer.h"

#include <SDL.h>

#include <string>

namespace Runtime::detail
{
namespace
{
// The audio thread: mixes straight into SDL's buffer.
void Callback(void* user, Uint8* stream, int bytes)
{
    static_cast<AudioMixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                           bytes / int(sizeof(float) * AudioMixer::Channels));
}
} // namespace

Result<void> SdlAudioDevice::Open(SdlAudioDevice& device, AudioMixer& mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Result<void>::Fail(std::string("no audio driver (") + SDL_GetError() + ")");
    device._subsystem = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::Channels;
    want.samples = 512; // about 11 ms a callback
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec got{};
    // SDL converts if the hardware differs; our mixer only ever sees its own format.
    device._id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device._id == 0)
        return Result<void>::Fail(std::string("no audio device (") + SDL_GetError() + ")");
    device._bufferFrames = got.samples;
    SDL_PauseAudioDevice(device._id, 0);
    return Result<void>::Ok();
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (_id != 0)
        SDL_CloseAudioDevice(_id);
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace Runtime::detail
