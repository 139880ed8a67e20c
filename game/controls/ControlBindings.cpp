/*
 * Keeps a table of control names indexed by action and slot, and turns it into input paths,
 * conflict lists and stored text. A non-empty name given to Set is checked against a shape device,
 * while Defaults fills the table directly. Parse starts from Defaults and sends each readable
 * entry through Set, so stored text meets the same check as a live change.
 */
#include "game/controls/ControlBindings.h"

#include "game/controls/StoredEntries.h"

#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"

namespace
{

// The enumerators' values are the table's indices, so they must run from zero without gaps and
// agree with the counts that size the array.
size_t Index(ControlAction action)
{
    return static_cast<size_t>(action);
}

size_t Index(ControlSlot slot)
{
    return static_cast<size_t>(slot);
}

// Devices that are never plugged in, only asked which controls they have.
Runtime::InputDevice& KeyboardShape()
{
    // A function-local static: built at the first check and kept for the later ones.
    static Runtime::VirtualKeyboard keyboard("Shape");
    return keyboard;
}

Runtime::InputDevice& GamepadShape()
{
    static Runtime::VirtualGamepad gamepad("Shape");
    return gamepad;
}

// Serialize writes it first and Parse hands it to StoredEntries; text that is not accepted under
// it leaves the defaults in force.
constexpr std::string_view Version = "1";
// Longer than any control name; keeps a damaged store from growing the settings.
constexpr size_t MaxControlLength = 32;

} // namespace

ControlBindings ControlBindings::Defaults()
{
    ControlBindings b;
    // Writes past Set, so a misspelt name here would not be refused.
    auto set = [&b](ControlAction action, const char* key, const char* alt, const char* pad) {
        b._controls[Index(action)] = {key, alt, pad};
    };
    set(ControlAction::SteerLeft, "leftArrow", "a", "leftStick/left");
    set(ControlAction::SteerRight, "rightArrow", "d", "leftStick/right");
    // A pad's throttle is the player's to choose; the car's description binds none.
    set(ControlAction::Accelerate, "upArrow", "w", "");
    set(ControlAction::Brake, "downArrow", "s", "");
    set(ControlAction::Boost, "space", "", "rightTrigger");
    set(ControlAction::Pause, "p", "", "start");
    return b;
}

const std::string& ControlBindings::Get(ControlAction action, ControlSlot slot) const
{
    return _controls[Index(action)][Index(slot)];
}

bool ControlBindings::IsValidControl(ControlSlot slot, std::string_view control)
{
    // Empty is refused here although Set accepts it, because there it means unbound rather than a
    // control.
    if (control.empty() || control.size() > MaxControlLength)
        return false;
    // Buttons only: a stick binds by its half-axes ("leftStick/left"), so each side is its own control.
    const Runtime::InputControl* found =
        (IsKeySlot(slot) ? KeyboardShape() : GamepadShape()).FindControl(control);
    return found && found->IsButton();
}

bool ControlBindings::Set(ControlAction action, ControlSlot slot, std::string_view control)
{
    if (!control.empty() && !IsValidControl(slot, control))
        return false;
    _controls[Index(action)][Index(slot)] = std::string(control);
    return true;
}

std::string ControlBindings::Path(ControlAction action, ControlSlot slot) const
{
    const std::string& control = Get(action, slot);
    if (control.empty())
        return {};
    return (IsKeySlot(slot) ? "<Keyboard>/" : "<Gamepad>/") + control;
}

std::string ControlBindings::FirstPath(ControlAction action) const
{
    // The order of AllControlSlots is the order of preference: by default Boost gives
    // "<Keyboard>/space", and with both keys unbound it gives "<Gamepad>/rightTrigger".
    for (ControlSlot slot : AllControlSlots)
        if (!Get(action, slot).empty())
            return Path(action, slot);
    return {};
}

std::vector<ControlBindings::Binding> ControlBindings::ConflictsOf(ControlAction action,
                                                                   ControlSlot slot) const
{
    std::vector<Binding> conflicts;
    const std::string& control = Get(action, slot);
    if (control.empty())
        return conflicts;
    for (ControlAction other : AllControlActions)
    {
        // One control in both key slots of the same action is not a conflict.
        if (other == action)
            continue;
        for (ControlSlot otherSlot : AllControlSlots)
        {
            // Key and AltKey share the keyboard, so one action's Key can clash with another's
            // AltKey; pad controls are compared only with pad controls.
            if (IsKeySlot(otherSlot) == IsKeySlot(slot) &&
                Runtime::EqualsIgnoreCase(Get(other, otherSlot), control))
                conflicts.emplace_back(other, otherSlot);
        }
    }
    return conflicts;
}

std::string ControlBindings::Serialize() const
{
    std::string text(Version);
    for (ControlAction action : AllControlActions)
    {
        for (ControlSlot slot : AllControlSlots)
        {
            text += ';';
            text += ControlActionId(action);
            text += '.';
            text += ControlSlotId(slot);
            text += '=';
            // Unbound slots are written too, as "Boost.Key=", so that Parse clears the default
            // instead of bringing it back.
            text += Get(action, slot);
        }
    }
    return text;
}

ControlBindings ControlBindings::Parse(std::string_view text, std::vector<std::string>& problems)
{
    ControlBindings bindings = Defaults();
    std::string found;
    const auto entries = StoredEntries(text, Version, found);
    if (!entries)
    {
        problems.push_back("bindings of version \"" + found + "\" are not readable here; the defaults apply");
        return bindings;
    }
    for (const std::string_view entry : *entries)
    {
        const size_t dot = entry.find('.');
        const size_t equals = entry.find('=');
        // For "SteerLeft.Key=a" the dot is at 9 and the equals sign at 13, so the slot id is 13 -
        // 9 - 1 = 3 characters. With the equals sign first, that subtraction would wrap round.
        if (dot == std::string_view::npos || equals == std::string_view::npos || equals < dot)
        {
            problems.push_back("garbled binding \"" + std::string(entry.substr(0, 64)) + "\"");
            continue;
        }
        const std::string_view actionId = entry.substr(0, dot);
        const std::string_view slotId = entry.substr(dot + 1, equals - dot - 1);
        const std::string_view control = entry.substr(equals + 1);
        // Points into the constant array, so it stays valid after the loop; null means no id
        // matched.
        const ControlAction* action = nullptr;
        for (const ControlAction& a : AllControlActions)
            if (actionId == ControlActionId(a))
                action = &a;
        const ControlSlot* slot = nullptr;
        for (const ControlSlot& s : AllControlSlots)
            if (slotId == ControlSlotId(s))
                slot = &s;
        if (!action || !slot)
        {
            problems.push_back("unknown binding \"" + std::string(entry.substr(0, equals).substr(0, 64)) +
                               "\"");
            continue;
        }
        // An empty control unbinds the slot. A refused one leaves the slot as it was, and of two
        // valid entries for one slot the later wins.
        if (!bindings.Set(*action, *slot, control))
            problems.push_back("no control \"" + std::string(control.substr(0, 64)) + "\" for " +
                               ControlActionId(*action) + "." + ControlSlotId(*slot));
    }
    return bindings;
}
