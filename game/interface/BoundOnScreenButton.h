#pragma once

#include "game/controls/ControlAction.h"
#include "game/interface/OnScreenButton.h"
#include "runtime/core/Event.h"

// An on-screen key that stands for an action rather than a fixed key: it feeds the first control the
// player's bindings give that action, and follows them when they change, so a rebound accelerator
// still answers the GAS button.
class BoundOnScreenButton : public OnScreenButton
{
public:
    void SetAction(ControlAction action);
    ControlAction Action() const { return _action; }

    void OnDestroy() override;

private:
    void Follow();

    ControlAction _action = ControlAction::Accelerate;
    Runtime::ScopedSubscription _bindingsChanged;
};
