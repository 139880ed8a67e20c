/*
 * Plays interface sounds through one shared player, looked up by a static call so that callers
 * need no reference to it. A second component requests a sound each time a window starts closing.
 */
#include "game/audio/UISoundPlayer.h"

#include "game/audio/IWindowEvents.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"

void UISoundPlayer::Awake()
{
    SingletonComponent::Awake();
    Runtime::AudioSource* source = GetGameObject().GetComponent<Runtime::AudioSource>();
    if (!source)
    {
        source = &GetGameObject().AddComponent<Runtime::AudioSource>();
        source->SetGroup(Runtime::AudioGroup::UI);
        source->SetIgnoresPause(true);
        source->SetPriority(200);
    }
    _audioSource = Runtime::Ref<Runtime::AudioSource>(source);
}

void UISoundPlayer::PlaySound(UISound sound)
{
    UISoundPlayer* player = Instance();
    if (!player)
        return;
    const size_t index = size_t(sound);
    // The list may be shorter than the enumeration: with three entries, Back (3) plays nothing.
    if (index >= player->_typedAudioClips.size())
        return;
    const TypedAudioClip& entry = player->_typedAudioClips[index];
    if (Runtime::AudioSource* source = player->_audioSource.Get())
        source->PlayOneShot(entry.AudioClip, entry.Volume);
}

void PlayUISoundAfterCloseWindow::SetUp(std::shared_ptr<IWindowEvents> windows, UISound sound)
{
    // Held weakly, so this component does not keep the window manager alive.
    _windows = windows;
    _sound = sound;
    // If the component was enabled before it had its windows, OnEnable found nothing to subscribe
    // to, so it is run again here.
    if (Enabled() && GetGameObject().ActiveInHierarchy())
        OnEnable();
}

void PlayUISoundAfterCloseWindow::OnEnable()
{
    if (const std::shared_ptr<IWindowEvents> windows = _windows.lock())
        _closing = windows->WindowClosing().SubscribeScoped([this] { UISoundPlayer::PlaySound(_sound); });
}
