#pragma once

#include "game/controls/ControlBindings.h"
#include "runtime/input/InputBinding.h"
#include "runtime/platform/Result.h"

#include <vector>

class MainInputSystem;

// Puts the player's bindings on the car's action set: "Steer" and "Acceleration" get one 1D-axis
// composite per device (keys, pad), "Boost" one binding per bound slot. The default bindings give back
// the set's own description, which also brakes on the left shift key.
class MainInputBindings
{
public:
    // Remembers the set's described bindings, to return to them.
    explicit MainInputBindings(MainInputSystem& set);

    Runtime::Result<void> Apply(const ControlBindings& bindings);

    // What the actions get for those bindings (not for the defaults, which restore the description).
    static std::vector<Runtime::InputBinding> SteerBindings(const ControlBindings& bindings);
    static std::vector<Runtime::InputBinding> AccelerationBindings(const ControlBindings& bindings);
    static std::vector<Runtime::InputBinding> BoostBindings(const ControlBindings& bindings);

private:
    MainInputSystem* _set;
    std::vector<Runtime::InputBinding> _steer;
    std::vector<Runtime::InputBinding> _acceleration;
    std::vector<Runtime::InputBinding> _boost;
};
