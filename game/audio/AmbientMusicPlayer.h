#pragma once

#include "game/audio/AudioSettings.h"
#include "game/core/architecture/SingletonComponent.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/math/AnimationCurve.h"

#include <memory>

// The one music player of the application: cross-fades its single source from track to track
// (the old one fades out, the new one starts near the middle and fades in). Runs on unscaled time,
// so music goes on while the race is paused.
class AmbientMusicPlayer : public Hollowpine::Core::Architecture::SingletonComponent<AmbientMusicPlayer>
{
public:
    // Editor values, from the player's template.
    void SetUp(std::shared_ptr<const AudioSettings> defaultClip, float blendDuration,
               Runtime::AnimationCurve blendVolumeCurve, bool playOnStart);

    void PlayDefault();
    // Empty settings fade to silence.
    void Play(const std::shared_ptr<const AudioSettings>& audioSettings);
    void Play(std::shared_ptr<const Runtime::AudioClip> clip, float volume);

    Runtime::AudioSource* Source() const { return _audioSource.Get(); }
    const std::shared_ptr<const AudioSettings>& CurrentAudioSettings() const { return _currentAudioSettings; }
    bool IsBlending() const { return _blending; }

    // Most a fade-out step moves the volume in one frame.
    static constexpr float FadeOutStepPerFrame = 0.25f;

    void Awake() override;
    void Start() override;

private:
    Runtime::Routine Blend(std::shared_ptr<const Runtime::AudioClip> clip, float from, float to);

    Runtime::Ref<Runtime::AudioSource> _audioSource;
    float _blendDuration = 2.0f;
    Runtime::AnimationCurve _blendVolumeCurve;
    std::shared_ptr<const AudioSettings> _defaultClip;
    bool _playOnStart = false;
    Runtime::RoutineHandle _blendRoutine;
    bool _blending = false;
    std::shared_ptr<const AudioSettings> _currentAudioSettings;
};
