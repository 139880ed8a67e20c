/*
 * Chooses between two mixer snapshots by whether a window has focus. Opening and closing events
 * share one handler, which asks for the focus afresh, so no count of open windows can drift.
 */
#include "game/audio/AudioSnapshotsController.h"

#include "game/audio/IWindowEvents.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioSystem.h"

void AudioSnapshotsController::Intialize(const std::shared_ptr<IWindowEvents>& windows)
{
    _windows = windows;
    if (windows)
    {
        _opened = windows->WindowOpened().SubscribeScoped([this] { OnWindowsChanged(); });
        _closed = windows->WindowClosed().SubscribeScoped([this] { OnWindowsChanged(); });
    }
    // Set directly, since TransitionTo would skip the request if the game mix were already
    // current.
    _current = Mix::Game;
    if (Runtime::AudioSystem* audio = Runtime::AudioSystem::Current())
        audio->Mixer().TransitionTo(_game, TransitionSeconds);
}

void AudioSnapshotsController::OnWindowsChanged()
{
    const std::shared_ptr<IWindowEvents> windows = _windows.lock();
    // A window manager that is gone counts as no focused window.
    TransitionTo(windows && windows->HasFocusedWindow() ? Mix::Menu : Mix::Game);
}

void AudioSnapshotsController::TransitionTo(Mix mix)
{
    if (mix == _current)
        return;
    _current = mix;
    if (Runtime::AudioSystem* audio = Runtime::AudioSystem::Current())
        audio->Mixer().TransitionTo(mix == Mix::Menu ? _menu : _game, TransitionSeconds);
}
