/*
 * Builds the fixed set of pad controls at construction, so that SdlGamepad::Update can later write
 * sticks, triggers and buttons by exactly these path strings.
 */
#include "runtime/input/VirtualGamepad.h"

namespace Runtime
{

VirtualGamepad::VirtualGamepad(std::string name) : InputDevice("Gamepad", std::move(name))
{
    AddStick("leftStick");
    AddStick("rightStick");
    AddStick("dpad");
    // Analogue buttons: 0..1, pressed from 0.5.
    AddButton("leftTrigger");
    AddButton("rightTrigger");
    for (const char* button : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                               "rightShoulder", "start", "select", "leftStickPress", "rightStickPress"})
    {
        AddButton(button);
    }
}

} // namespace Runtime
