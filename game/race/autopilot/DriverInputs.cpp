/*
 * Turns steering, throttle and boost values into control values on two virtual devices, which are
 * registered on construction and removed on destruction. Bindings are looked up on each call, so a
 * rebinding counts from the next value fed.
 */
#include "game/race/autopilot/DriverInputs.h"

#include "game/controls/ControlsSettings.h"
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

namespace
{
// By reference: the autopilot asks every frame, and a race allocates nothing per frame.
const ControlBindings& CurrentBindings()
{
    static const ControlBindings defaults = ControlBindings::Defaults();
    const ControlsSettings* controls = ControlsSettings::Current();
    return controls ? controls->Bindings() : defaults;
}
} // namespace

// Writes to the first bound slot in AllControlSlots order and stops there, so one action drives
// one control. An action with no binding is dropped.
void DriverInputs::Feed(ControlAction action, float value)
{
    const ControlBindings& bindings = CurrentBindings();
    for (ControlSlot slot : AllControlSlots)
    {
        const std::string& control = bindings.Get(action, slot);
        if (control.empty())
            continue;
        (IsKeySlot(slot) ? static_cast<Runtime::InputDevice&>(*_keyboard) : *_gamepad)
            .SetControlValue(control, value);
        return;
    }
}

void DriverInputs::SetSteer(float x)
{
    // Clamped first, because the amounts for rebound controls below are derived from it.
    x = Runtime::Mathf::Clamp(x, -1.0f, 1.0f);
    _gamepad->SetStickValue("leftStick", x, 0.0f);
    // A pad rebound away from the stick steers with whatever the player chose instead.
    const ControlBindings& bindings = CurrentBindings();
    // Both directions are written each time, so changing sides releases the old one: x = -0.6
    // gives SteerLeft 0.6 and SteerRight 0.
    for (auto [action, amount] : {std::pair{ControlAction::SteerLeft, x < 0.0f ? -x : 0.0f},
                                  std::pair{ControlAction::SteerRight, x > 0.0f ? x : 0.0f}})
    {
        const std::string& pad = bindings.Get(action, ControlSlot::Pad);
        // Bindings on the left stick are skipped, since the stick value set above already carries
        // them.
        if (!pad.empty() && pad.rfind("leftStick/", 0) != 0)
            _gamepad->SetControlValue(pad, amount);
    }
}

void DriverInputs::SetAcceleration(float value)
{
    // Both actions are fed on each call, so switching from throttle to brake lets go of the
    // throttle. A value of 0.8 gives accelerate 1 and brake 0; exactly 0.5 presses neither.
    Feed(ControlAction::Accelerate, value > PressPoint ? 1.0f : 0.0f);
    Feed(ControlAction::Brake, value < -PressPoint ? 1.0f : 0.0f);
}

void DriverInputs::SetBoost(bool pressed)
{
    Feed(ControlAction::Boost, pressed ? 1.0f : 0.0f);
}

void DriverInputs::ReleaseAll()
{
    _gamepad->Reset();
    _keyboard->Reset();
}
