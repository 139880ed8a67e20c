#pragma once

#include "runtime/input/InputDevice.h"

namespace Runtime
{

// A game-pad fed by control path: sticks "leftStick", "rightStick" and "dpad" (each with x, y and
// half-axis buttons), triggers "leftTrigger"/"rightTrigger" (0..1), face buttons "buttonSouth",
// "buttonEast", "buttonWest", "buttonNorth", shoulders, "start", "select" and stick presses.
// The SDL game controller and the on-screen controls feed one of these.
class VirtualGamepad : public InputDevice
{
public:
    explicit VirtualGamepad(std::string name = "Gamepad");
};

} // namespace Runtime
