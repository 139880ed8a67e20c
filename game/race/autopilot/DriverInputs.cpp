#include "game/race/autopilot/DriverInputs.h"

#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/math/Mathf.h"

DriverInputs::DriverInputs()
    : _gamepad(Runtime::InputSystem::AddDevice<Runtime::VirtualGamepad>("DriverGamepad")),
      _keyboard(Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>("DriverKeyboard"))
{
    // The autopilot steers the car, never the interface's selection.
    _gamepad->SetNavigatesInterface(false);
}

DriverInputs::~DriverInputs()
{
    Runtime::InputSystem::RemoveDevice(*_gamepad);
    Runtime::InputSystem::RemoveDevice(*_keyboard);
}

void DriverInputs::SetSteer(float x)
{
    _gamepad->SetStickValue("leftStick", Runtime::Mathf::Clamp(x, -1.0f, 1.0f), 0.0f);
}

void DriverInputs::SetAcceleration(float value)
{
    _keyboard->SetControlValue("upArrow", value > PressPoint ? 1.0f : 0.0f);
    _keyboard->SetControlValue("downArrow", value < -PressPoint ? 1.0f : 0.0f);
}

void DriverInputs::SetBoost(bool pressed)
{
    _keyboard->SetControlValue("space", pressed ? 1.0f : 0.0f);
}

void DriverInputs::ReleaseAll()
{
    _gamepad->Reset();
    _keyboard->Reset();
}
