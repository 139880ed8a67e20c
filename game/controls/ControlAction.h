#pragma once

#include <array>
#include <cstddef>

// What a player can bind: the car's actions, split by direction where one action has two sides
// (steering left and right, accelerating and braking), and the pause.
enum class ControlAction
{
    SteerLeft,
    SteerRight,
    Accelerate,
    Brake,
    Boost,
    Pause,
};
inline constexpr size_t ControlActionCount = 6;
inline constexpr std::array<ControlAction, ControlActionCount> AllControlActions{
    ControlAction::SteerLeft, ControlAction::SteerRight, ControlAction::Accelerate,
    ControlAction::Brake,     ControlAction::Boost,      ControlAction::Pause,
};

// Each action has two keys and one game-pad control.
enum class ControlSlot
{
    Key,
    AltKey,
    Pad,
};
inline constexpr size_t ControlSlotCount = 3;
inline constexpr std::array<ControlSlot, ControlSlotCount> AllControlSlots{
    ControlSlot::Key, ControlSlot::AltKey, ControlSlot::Pad};

inline bool IsKeySlot(ControlSlot slot)
{
    return slot != ControlSlot::Pad;
}

// Stored and object names: "SteerLeft", "Key", ...
const char* ControlActionId(ControlAction action);
const char* ControlSlotId(ControlSlot slot);
// Shown to the player: "Steer left", ...
const char* ControlActionTitle(ControlAction action);
