#pragma once

#include "game/controls/ControlAction.h"

#include <memory>

namespace Runtime
{
class VirtualGamepad;
class VirtualKeyboard;
} // namespace Runtime

// The controls of a driver that is not a person at a device: a game-pad and a keyboard added to the
// input system, fed the way a player's hands would: the left stick for steering, and for throttle,
// brake and boost the first control the player's bindings give each (the arrow keys and space unless
// rebound). The game reads them through its ordinary actions.
class DriverInputs
{
public:
    DriverInputs();
    ~DriverInputs();
    DriverInputs(const DriverInputs&) = delete;
    DriverInputs& operator=(const DriverInputs&) = delete;

    // Stick position, -1 (left) .. 1 (right).
    void SetSteer(float x);
    // The keys are digital: a value counts as a press beyond this far from rest.
    static constexpr float PressPoint = 0.5f;

    // Above PressPoint holds the accelerator, below -PressPoint the brake, else neither.
    void SetAcceleration(float value);
    void SetBoost(bool pressed);
    void ReleaseAll();

private:
    void Feed(ControlAction action, float value);

    std::shared_ptr<Runtime::VirtualGamepad> _gamepad;
    std::shared_ptr<Runtime::VirtualKeyboard> _keyboard;
};
