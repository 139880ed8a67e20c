#pragma once

#include "game/controls/ControlBindings.h"
#include "game/controls/OnScreenLayoutEdits.h"
#include "runtime/core/Event.h"

#include <string_view>

// The player's controls, kept in the stored preferences: the bindings, the vibration strength and
// the on-screen layouts' edits.
// One per engine (Current()); read from the store when first asked for, written at every change.
class ControlsSettings
{
public:
    static constexpr const char* BindingsKey = "CONTROL_BINDINGS";
    static constexpr const char* VibrationStrengthKey = "VIBRATION_STRENGTH";
    static constexpr const char* LayoutEditsKey = "INPUT_LAYOUT_EDITS";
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
    // Default bindings and full vibration (the layouts keep their edits).
    void ResetToDefaults();

    const OnScreenLayoutEdits& LayoutEdits() const { return _layoutEdits; }
    void SetLayoutEdit(int layout, std::string_view button, OnScreenLayoutEdits::Edit edit);
    // Every button of that layout back where the layout puts it.
    void ResetLayout(int layout);

    Runtime::Event<> OnBindingsChanged;
    Runtime::Event<int> OnVibrationStrengthChanged;
    // With the layout's index.
    Runtime::Event<int> OnLayoutEditsChanged;

private:
    void StoreBindings();
    void StoreLayoutEdits(int layout);

    ControlBindings _bindings = ControlBindings::Defaults();
    int _vibrationStrength = DefaultVibrationStrength;
    OnScreenLayoutEdits _layoutEdits;
};
