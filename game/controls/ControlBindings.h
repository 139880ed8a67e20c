#pragma once

#include "game/controls/ControlAction.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The player's bindings: for every action and slot, one control name under its device's layout
// ("upArrow" on the keyboard, "buttonSouth" on a game-pad), or empty when unbound. A control used by
// two actions is allowed and reported as a conflict, so nothing is taken from an action silently.
class ControlBindings
{
public:
    using Binding = std::pair<ControlAction, ControlSlot>;

    // Arrows and WASD, space to boost, P to pause; on a pad the left stick, the right trigger to
    // boost and start to pause (the car's own description, plus the pause).
    static ControlBindings Defaults();

    const std::string& Get(ControlAction action, ControlSlot slot) const;
    // False (and nothing changes) when the control does not exist on that slot's device.
    bool Set(ControlAction action, ControlSlot slot, std::string_view control);
    // "<Keyboard>/w", "<Gamepad>/start"; empty when unbound.
    std::string Path(ControlAction action, ControlSlot slot) const;
    // The first bound of Key, AltKey, Pad, as a path; empty when none is.
    std::string FirstPath(ControlAction action) const;

    // The other actions' bindings on the same device holding the same control.
    std::vector<Binding> ConflictsOf(ControlAction action, ControlSlot slot) const;
    bool HasConflict(ControlAction action, ControlSlot slot) const
    {
        return !ConflictsOf(action, slot).empty();
    }

    // Whether a button of that name exists on the keyboard (key slots) or a game-pad (the pad slot).
    static bool IsValidControl(ControlSlot slot, std::string_view control);

    // "1;SteerLeft.Key=leftArrow;..." — version, then every action and slot.
    std::string Serialize() const;
    // Starts from the defaults; entries that cannot be used (unknown action, slot or control,
    // garbled) are skipped and described in problems. Another version keeps every default.
    static ControlBindings Parse(std::string_view text, std::vector<std::string>& problems);

    bool operator==(const ControlBindings&) const = default;

private:
    std::array<std::array<std::string, ControlSlotCount>, ControlActionCount> _controls;
};
