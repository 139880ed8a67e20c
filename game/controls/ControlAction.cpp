/*
 * Maps the action and slot enums to fixed strings, where the ids are what ControlBindings writes
 * to and matches in stored text, so that respelling one makes entries saved under the old id
 * unknown.
 */
#include "game/controls/ControlAction.h"

const char* ControlActionId(ControlAction action)
{
    switch (action)
    {
    case ControlAction::SteerLeft:
        return "SteerLeft";
    case ControlAction::SteerRight:
        return "SteerRight";
    case ControlAction::Accelerate:
        return "Accelerate";
    case ControlAction::Brake:
        return "Brake";
    case ControlAction::Boost:
        return "Boost";
    case ControlAction::Pause:
        return "Pause";
    }
    // Reached only by a value without a case above; an action added to the enum but not here would
    // be stored under an empty id.
    return "";
}

const char* ControlSlotId(ControlSlot slot)
{
    switch (slot)
    {
    case ControlSlot::Key:
        return "Key";
    case ControlSlot::AltKey:
        return "AltKey";
    case ControlSlot::Pad:
        return "Pad";
    }
    return "";
}

const char* ControlActionTitle(ControlAction action)
{
    switch (action)
    {
    case ControlAction::SteerLeft:
        return "Steer left";
    case ControlAction::SteerRight:
        return "Steer right";
    case ControlAction::Accelerate:
        return "Accelerate";
    case ControlAction::Brake:
        return "Brake";
    case ControlAction::Boost:
        return "Boost";
    case ControlAction::Pause:
        return "Pause";
    }
    return "";
}
