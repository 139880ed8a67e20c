#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <vector>

class IWindowEvents;

enum class UISound
{
    Select = 0,
    Button = 1,
    Tab = 2,
    Back = 3,
    Reject = 4,
};

struct TypedAudioClip
{
    UISound SoundType = UISound::Select;
    std::shared_ptr<const Runtime::AudioClip> AudioClip;
    float Volume = 1.0f; // 0 ... 1
};

// The interface's short sounds, one list entry per UISound in enumeration order. They go on while
// the game is paused.
class UISoundPlayer : public Hollowpine::Core::Architecture::SingletonComponent<UISoundPlayer>
{
public:
    void SetTypedAudioClips(std::vector<TypedAudioClip> clips) { _typedAudioClips = std::move(clips); }
    const std::vector<TypedAudioClip>& TypedAudioClips() const { return _typedAudioClips; }

    // The entry at index (int)sound, whatever its SoundType says; nothing without a player or entry.
    static void PlaySound(UISound sound);

    void Awake() override;

private:
    Runtime::Ref<Runtime::AudioSource> _audioSource;
    std::vector<TypedAudioClip> _typedAudioClips;
};

// Plays its sound when asked; buttons and tabs wire it.
class PlayUISound : public Runtime::Component
{
public:
    void SetSound(UISound sound) { _sound = sound; }
    void Play() { UISoundPlayer::PlaySound(_sound); }

private:
    UISound _sound = UISound::Button;
};

// Plays its sound whenever a window starts closing, while it is active.
class PlayUISoundAfterCloseWindow : public Runtime::Component
{
public:
    void SetUp(std::shared_ptr<IWindowEvents> windows, UISound sound);
    void OnEnable() override;
    void OnDisable() override { _closing.Reset(); }

private:
    std::weak_ptr<IWindowEvents> _windows;
    UISound _sound = UISound::Back;
    Runtime::ScopedSubscription _closing;
};
