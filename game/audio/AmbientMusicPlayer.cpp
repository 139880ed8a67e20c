/*
 * Fades music between tracks on one looping audio source. Both forms of Play end in a Blend
 * routine, which runs once per frame: it lowers the volume in the first half, swaps the clip at
 * the middle and raises the volume in the second half. Awake must have found or added the source,
 * since Blend gives up without one. The settings of the current track are kept so that the next
 * blend knows which loudness it fades from.
 */
#include "game/audio/AmbientMusicPlayer.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

void AmbientMusicPlayer::SetUp(std::shared_ptr<const AudioSettings> defaultClip, float blendDuration,
                               Runtime::AnimationCurve blendVolumeCurve, bool playOnStart)
{
    _defaultClip = std::move(defaultClip);
    // Blend divides by this, so zero or a negative duration becomes a very short one.
    _blendDuration = blendDuration > 0.0f ? blendDuration : 0.001f;
    _blendVolumeCurve = std::move(blendVolumeCurve);
    _playOnStart = playOnStart;
}

void AmbientMusicPlayer::Awake()
{
    SingletonComponent::Awake();
    Runtime::AudioSource* source = GetGameObject().GetComponent<Runtime::AudioSource>();
    // A source already on the object keeps its own settings; only one added here is set up, silent
    // until a blend raises it.
    if (!source)
    {
        source = &GetGameObject().AddComponent<Runtime::AudioSource>();
        source->SetGroup(Runtime::AudioGroup::Music);
        source->SetLoop(true);
        source->SetIgnoresPause(true);
        source->SetPriority(255);
        source->SetVolume(0.0f);
    }
    _audioSource = Runtime::Ref<Runtime::AudioSource>(source);
}

void AmbientMusicPlayer::Start()
{
    if (_playOnStart)
        PlayDefault();
}

void AmbientMusicPlayer::PlayDefault()
{
    Play(_defaultClip);
}

void AmbientMusicPlayer::Play(const std::shared_ptr<const AudioSettings>& audioSettings)
{
    if (audioSettings)
        Play(audioSettings->AudioClip, audioSettings->Volume);
    else
        Play(nullptr, 1.0f);
    // Stored after the call, because the other Play reads the outgoing track's volume from it.
    _currentAudioSettings = audioSettings;
}

void AmbientMusicPlayer::Play(std::shared_ptr<const Runtime::AudioClip> clip, float volume)
{
    // Two blends at once would both write the volume of the same source.
    StopRoutine(_blendRoutine);
    const float from = _currentAudioSettings ? _currentAudioSettings->Volume : 1.0f;
    _blending = true;
    _blendRoutine = StartRoutine(Blend(std::move(clip), from, volume));
}

Runtime::Routine AmbientMusicPlayer::Blend(std::shared_ptr<const Runtime::AudioClip> clip, float from,
                                           float to)
{
    const double start = Runtime::Time::UnscaledTimeAsDouble();
    // Nothing to fade out: start at the middle, where the new track comes in.
    const float bonus = (_audioSource && _audioSource->Clip()) ? 0.0f : 0.5f;
    bool switched = false;
    for (;;)
    {
        Runtime::AudioSource* source = _audioSource.Get();
        if (!source)
            break;
        // With a duration of 2 s the swap comes after 1 s and the end after 2 s; from silence
        // progress starts at 0.5, so the whole blend takes 1 s.
        const float progress = bonus + float(Runtime::Time::UnscaledTimeAsDouble() - start) / _blendDuration;
        const float v = _blendVolumeCurve.Evaluate(progress);
        // An interrupted blend can leave the volume away from the curve, so the fade-out
        // approaches it in limited steps instead of jumping.
        if (progress < 0.5f)
            source->SetVolume(Runtime::Mathf::MoveTowards(source->Volume(), v * from, FadeOutStepPerFrame));
        else
            source->SetVolume(v * to);
        // Tested against the flag and not an exact time: a long frame may carry progress from 0.3
        // to 1.2, and the clip must still be swapped before the loop ends.
        if (!switched && progress >= 0.5f)
        {
            switched = true;
            source->SetClip(clip);
            if (!source->IsPlaying())
                source->Play();
        }
        if (progress > 1.0f)
        {
            co_await Runtime::NextFrame();
            break;
        }
        co_await Runtime::NextFrame();
    }
    _blending = false;
}
