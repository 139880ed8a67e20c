#pragma once

#include "game/controls/ControlBindings.h"
#include "runtime/core/Event.h"

#include <string_view>

// The player's controls, kept in the stored preferences: the bindings and the vibration strength.
// One per engine (Current()); read from the store when first asked for, written at every change.
class ControlsSettings
{
public:
    static constexpr const char* BindingsKey = "CONTROL_BINDINGS";
    static constexpr const char* VibrationStrengthKey = "VIBRATION_STRENGTH";
    static constexpr int DefaultVibrationStrength = 100;

    // Loads from the default store and sets the haptic strength.
    ControlsSettings();
    ControlsSettings(const ControlsSettings&) = delete;
    ControlsSettings& operator=(const ControlsSettings&) = delete;

    // The current engine's; with no engine, null.
    static ControlsSettings* Current();

    const ControlBindings& Bindings() const { return _bindings; }
    // False (nothing stored) when the control does not exist on that slot's device.
    bool SetBinding(ControlAction action, ControlSlot slot, std::string_view control);
    void SetBindings(const ControlBindings& bindings);
    // 0..100 %; stored and applied to the haptic facility.
    int VibrationStrength() const { return _vibrationStrength; }
    void SetVibrationStrength(int percent);
    // Default bindings and full vibration.
    void ResetToDefaults();

    Runtime::Event<> OnBindingsChanged;
    Runtime::Event<int> OnVibrationStrengthChanged;

private:
    void StoreBindings();

    ControlBindings _bindings = ControlBindings::Defaults();
    int _vibrationStrength = DefaultVibrationStrength;
};
