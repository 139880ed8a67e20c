/*
 * Translates the player's slot-based control bindings into input bindings for the car's three
 * actions. The constructor copies each action's bindings as it finds them; Apply later puts those
 * copies back or builds new lists, with opposing controls joined into axes and boost bound
 * directly. Only a pointer to the action set is kept, so the set must outlive this object.
 */
#include "game/vehicle/MainInputBindings.h"

#include "game/vehicle/MainInputSystem.h"

#include <string>

namespace
{

Runtime::InputBinding Binding(const std::string& action, std::string path)
{
    Runtime::InputBinding b;
    b.path = std::move(path);
    b.action = action;
    return b;
}

// One composite per device, so the most actuated device wins as it does between separate bindings.
void AddAxis(std::vector<Runtime::InputBinding>& out, const std::string& action, const char* name,
             const ControlBindings& bindings, ControlAction negative, ControlAction positive, bool keys)
{
    // Parts are gathered before the head is written, so a device with no bound slot leaves no
    // empty composite behind.
    std::vector<Runtime::InputBinding> parts;
    for (ControlSlot slot : AllControlSlots)
    {
        if (IsKeySlot(slot) != keys)
            continue;
        for (auto [action_, role] : {std::pair{negative, "negative"}, std::pair{positive, "positive"}})
        {
            // An empty path is an unbound slot. One direction may be bound without the other,
            // which gives a composite with parts on one side only.
            std::string path = bindings.Path(action_, slot);
            if (path.empty())
                continue;
            Runtime::InputBinding part = Binding(action, std::move(path));
            part.name = role;
            part.isPartOfComposite = true;
            parts.push_back(std::move(part));
        }
    }
    if (parts.empty())
        return;
    // The head goes in ahead of its parts, and no part names its head, so this order is what ties
    // them together. One key for left and two for right give four entries: the head and three
    // parts.
    Runtime::InputBinding head = Binding(action, "1DAxis");
    head.name = name;
    head.isComposite = true;
    out.push_back(std::move(head));
    out.insert(out.end(), parts.begin(), parts.end());
}

std::vector<Runtime::InputBinding> Axis(const std::string& action, const ControlBindings& bindings,
                                        ControlAction negative, ControlAction positive)
{
    std::vector<Runtime::InputBinding> out;
    AddAxis(out, action, "Keyboard", bindings, negative, positive, true);
    AddAxis(out, action, "Gamepad", bindings, negative, positive, false);
    return out;
}

} // namespace

MainInputBindings::MainInputBindings(MainInputSystem& set)
    : _set(&set), _steer(set.Gameplay.Steer().Bindings()),
      _acceleration(set.Gameplay.Acceleration().Bindings()), _boost(set.Gameplay.Boost().Bindings())
{
}

std::vector<Runtime::InputBinding> MainInputBindings::SteerBindings(const ControlBindings& bindings)
{
    return Axis("Steer", bindings, ControlAction::SteerLeft, ControlAction::SteerRight);
}

std::vector<Runtime::InputBinding> MainInputBindings::AccelerationBindings(const ControlBindings& bindings)
{
    // Brake is the negative side, so braking reads below zero, which SimpleCarControls takes as
    // its brake branch.
    return Axis("Acceleration", bindings, ControlAction::Brake, ControlAction::Accelerate);
}

std::vector<Runtime::InputBinding> MainInputBindings::BoostBindings(const ControlBindings& bindings)
{
    std::vector<Runtime::InputBinding> out;
    for (ControlSlot slot : AllControlSlots)
        if (std::string path = bindings.Path(ControlAction::Boost, slot); !path.empty())
            out.push_back(Binding("Boost", std::move(path)));
    return out;
}

Runtime::Result<void> MainInputBindings::Apply(const ControlBindings& bindings)
{
    // Compared as a whole: one changed slot, even for boost, makes all three actions use built
    // lists instead of the described ones.
    const bool described = bindings == ControlBindings::Defaults();
    MainInputSystem::GameplayActions& gameplay = _set->Gameplay;
    // The first failure ends the call. If acceleration is refused, steer already has its new
    // bindings and boost keeps its previous ones.
    if (auto steer = gameplay.Steer().SetBindings(described ? _steer : SteerBindings(bindings)); !steer)
        return steer;
    if (auto acceleration =
            gameplay.Acceleration().SetBindings(described ? _acceleration : AccelerationBindings(bindings));
        !acceleration)
        return acceleration;
    return gameplay.Boost().SetBindings(described ? _boost : BoostBindings(bindings));
}
