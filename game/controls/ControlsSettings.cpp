/*
 * Loads the control settings from the preferences and handles later changes in a fixed order:
 * update the member, write and save the store, then raise the event, so listeners already read the
 * new value. The vibration strength is also passed to the haptics, at construction and at each
 * change. Bindings and layout edits are stored as text, the strength as an integer.
 */
#include "game/controls/ControlsSettings.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/platform/PlayerPrefs.h"

#include <algorithm>

namespace
{
void ApplyStrength(int percent)
{
    // Percent to fraction: 75 becomes 0.75.
    Runtime::Haptics::SetStrength(static_cast<float>(percent) / 100.0f);
}
} // namespace

ControlsSettings::ControlsSettings()
{
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    // Without a stored value the member keeps its default, and loading writes nothing back.
    if (prefs.HasKey(BindingsKey))
    {
        std::vector<std::string> problems;
        _bindings = ControlBindings::Parse(prefs.GetString(BindingsKey), problems);
        for (const std::string& problem : problems)
            Runtime::Log::Warning("ControlsSettings: " + problem);
    }
    if (prefs.HasKey(LayoutEditsKey))
    {
        std::vector<std::string> problems;
        _layoutEdits = OnScreenLayoutEdits::Parse(prefs.GetString(LayoutEditsKey), problems);
        for (const std::string& problem : problems)
            Runtime::Log::Warning("ControlsSettings: " + problem);
    }
    // A stored number may be out of range: 150 becomes 100 and -5 becomes 0. The default doubles
    // as the upper limit, so lowering it would lower the maximum too.
    _vibrationStrength =
        std::clamp(prefs.GetInt(VibrationStrengthKey, DefaultVibrationStrength), 0, DefaultVibrationStrength);
    ApplyStrength(_vibrationStrength);
}

ControlsSettings* ControlsSettings::Current()
{
    Runtime::Engine* engine = Runtime::Engine::Current();
    return engine ? &engine->State<ControlsSettings>() : nullptr;
}

bool ControlsSettings::SetBinding(ControlAction action, ControlSlot slot, std::string_view control)
{
    if (!_bindings.Set(action, slot, control))
        return false;
    StoreBindings();
    return true;
}

void ControlsSettings::SetBindings(const ControlBindings& bindings)
{
    _bindings = bindings;
    StoreBindings();
}

void ControlsSettings::StoreBindings()
{
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    prefs.SetString(BindingsKey, _bindings.Serialize());
    (void)prefs.Save();
    // Raised whatever Save returned: the new bindings apply in memory even if they could not be
    // written.
    OnBindingsChanged.Raise();
}

void ControlsSettings::SetVibrationStrength(int percent)
{
    _vibrationStrength = std::clamp(percent, 0, DefaultVibrationStrength);
    ApplyStrength(_vibrationStrength);
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    prefs.SetInt(VibrationStrengthKey, _vibrationStrength);
    (void)prefs.Save();
    OnVibrationStrengthChanged.Raise(_vibrationStrength);
}

void ControlsSettings::ResetToDefaults()
{
    // Going through the setters saves both values and raises both events, even when nothing
    // differed.
    SetBindings(ControlBindings::Defaults());
    SetVibrationStrength(DefaultVibrationStrength);
}

void ControlsSettings::SetLayoutEdit(int layout, std::string_view button, OnScreenLayoutEdits::Edit edit)
{
    _layoutEdits.Set(layout, button, edit);
    StoreLayoutEdits(layout);
}

void ControlsSettings::ResetLayout(int layout)
{
    _layoutEdits.ResetLayout(layout);
    StoreLayoutEdits(layout);
}

void ControlsSettings::StoreLayoutEdits(int layout)
{
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    prefs.SetString(LayoutEditsKey, _layoutEdits.Serialize());
    (void)prefs.Save();
    OnLayoutEditsChanged.Raise(layout);
}
