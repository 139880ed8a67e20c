#pragma once

#include "runtime/audio/AudioGroup.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Component.h"

#include <memory>

namespace Runtime
{

class AudioClip;

// A sound on a scene object: one clip it plays (looping or not) with volume and pitch, plus
// one-shots of any clip on free voices. Plays on the current engine's mixer; with no audio system
// it stays silent. Ends its sound when disabled or destroyed.
class AudioSource : public Component
{
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    AudioGroup Group() const { return _group; }
    void SetGroup(AudioGroup group) { _group = group; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    // Music and interface sounds go on while the game is paused.
    bool IgnoresPause() const { return _ignoresPause; }
    void SetIgnoresPause(bool ignores) { _ignoresPause = ignores; }

    // From the start of the clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // The clip once on a voice of its own, at this source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    VoiceParams Params(float volume, bool loop) const;

    std::shared_ptr<const AudioClip> _clip;
    std::weak_ptr<AudioMixer> _mixer; // that plays _voice
    VoiceHandle _voice;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    AudioGroup _group = AudioGroup::Sound;
    int _priority = 128;
    bool _ignoresPause = false;
};

} // namespace Runtime
