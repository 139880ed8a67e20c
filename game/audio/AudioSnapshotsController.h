#pragma once

#include "runtime/audio/AudioGroup.h"
#include "runtime/core/Event.h"

#include <memory>

class IWindowEvents;

// The game mix while the race has the screen, the menu mix while a window has focus.
class AudioSnapshotsController
{
public:
    static constexpr float TransitionSeconds = 0.2f;

    AudioSnapshotsController(Runtime::AudioMixerSnapshot game, Runtime::AudioMixerSnapshot menu)
        : _game(game), _menu(menu)
    {
    }

    // The design's spelling. Subscribes to the windows and moves to the game mix.
    void Intialize(const std::shared_ptr<IWindowEvents>& windows);

    enum class Mix
    {
        None,
        Game,
        Menu,
    };
    Mix Current() const { return _current; }

private:
    void OnWindowsChanged();
    void TransitionTo(Mix mix);

    Runtime::AudioMixerSnapshot _game;
    Runtime::AudioMixerSnapshot _menu;
    Mix _current = Mix::None;
    std::weak_ptr<IWindowEvents> _windows;
    // End with the controller; an event already gone is left alone.
    Runtime::ScopedSubscription _opened;
    Runtime::ScopedSubscription _closed;
};
