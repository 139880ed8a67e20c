/*
 * Keeps a sound's settings and forwards them to the mixer voice the last Play obtained. The
 * setters here store a value and pass it on to that voice, while group, priority and pause
 * behaviour are read only when a sound starts. The mixer is held weakly, so once it is gone these
 * calls do nothing.
 */
#include "runtime/audio/AudioSource.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSystem.h"

namespace Runtime
{

VoiceParams AudioSource::Params(float volume, bool loop) const
{
    return VoiceParams{.Volume = volume,
                       .Pitch = _pitch,
                       .Loop = loop,
                       .Group = _group,
                       .Priority = _priority,
                       .FollowsGameTime = !_ignoresPause};
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Setting the same clip again is no restart: the sound goes on.
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    if (volume == _volume)
        return;
    _volume = volume;
    if (auto mixer = _mixer.lock())
        mixer->SetVolume(_voice, volume);
}

void AudioSource::SetPitch(float pitch)
{
    if (pitch == _pitch)
        return;
    _pitch = pitch;
    if (auto mixer = _mixer.lock())
        mixer->SetPitch(_voice, pitch);
}

void AudioSource::SetLoop(bool loop)
{
    if (loop == _loop)
        return;
    _loop = loop;
    if (auto mixer = _mixer.lock())
        mixer->SetLoop(_voice, loop);
}

void AudioSource::Play()
{
    Stop();
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !_clip)
        return;
    // The handle means something only to the mixer that issued it, so that mixer is kept beside
    // it, whichever engine is current later.
    _mixer = audio->SharedMixer();
    _voice = audio->Mixer().Play(_clip, Params(_volume, _loop));
}

void AudioSource::Stop()
{
    if (auto mixer = _mixer.lock())
        mixer->Stop(_voice);
    _voice = {};
}

void AudioSource::Pause()
{
    if (auto mixer = _mixer.lock())
        mixer->SetPaused(_voice, true);
}

void AudioSource::UnPause()
{
    if (auto mixer = _mixer.lock())
        mixer->SetPaused(_voice, false);
}

bool AudioSource::IsPlaying() const
{
    auto mixer = _mixer.lock();
    return mixer && mixer->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale)
{
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !clip)
        return;
    // The handle is dropped, so Stop, Pause and the setters never reach a one-shot. Volume 0.5
    // with scale 0.5 plays at 0.25.
    audio->Mixer().Play(clip, Params(_volume * volumeScale, false));
}

} // namespace Runtime
