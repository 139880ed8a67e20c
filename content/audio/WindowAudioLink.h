#pragma once

#include "runtime/core/Component.h"

#include <memory>

class IWindowEvents;

// On a window manager's object: hands that manager's window events to the mixer's snapshots, so the
// menu mix plays while a window has focus and the game mix while the race has the screen.
class WindowAudioLink final : public Runtime::Component
{
public:
    void Start() override;
    void OnDestroy() override;

private:
    // The snapshots controller only watches it; this component keeps it alive with its scene.
    std::shared_ptr<IWindowEvents> _events;
};
