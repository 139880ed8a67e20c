/*
 * Builds the car's input actions from a JSON resource, looks up the map and its three actions
 * once, and connects receiver objects to their events. The asset has to be loaded before Gameplay
 * is constructed, since Gameplay keeps bare pointers into it. An unreadable or broken description
 * throws std::runtime_error, while a valid one that lacks an expected map or action throws
 * std::logic_error.
 */
#include "game/vehicle/MainInputSystem.h"

#include "runtime/platform/Paths.h"

#include <algorithm>
#include <stdexcept>

namespace
{

std::unique_ptr<Runtime::InputActionAsset> Load()
{
    auto json = MainInputSystem::ReadDescription();
    if (!json)
        throw std::runtime_error("MainInputSystem description cannot be read: " + json.Error());
    auto asset = Runtime::InputActionAsset::FromJson(json.Value());
    if (!asset)
        throw std::runtime_error("MainInputSystem description " +
                                 std::string(MainInputSystem::DescriptionFile) +
                                 " is broken: " + asset.Error());
    return std::move(asset).Value();
}

// Failing here, during construction, lets the action accessors dereference their pointers without
// a check.
Runtime::InputAction& Required(Runtime::InputActionMap& map, std::string_view name)
{
    Runtime::InputAction* action = map.FindAction(name);
    if (!action)
        throw std::logic_error("MainInputSystem has no action Gameplay/" + std::string(name));
    return *action;
}

Runtime::InputActionMap& RequiredMap(Runtime::InputActionAsset& asset)
{
    Runtime::InputActionMap* map = asset.FindActionMap("Gameplay");
    if (!map)
        throw std::logic_error("MainInputSystem has no map Gameplay");
    return *map;
}

} // namespace

// Members are initialised in the order they are declared, so _map is set before the three lookups
// use it.
MainInputSystem::GameplayActions::GameplayActions(MainInputSystem& wrapper)
    : _map(&RequiredMap(*wrapper._asset)), _acceleration(&Required(*_map, "Acceleration")),
      _steer(&Required(*_map, "Steer")), _boost(&Required(*_map, "Boost"))
{
}

void MainInputSystem::GameplayActions::AddCallbacks(IGameplayActions* instance)
{
    if (!instance)
        return;
    // A second entry for the same receiver would deliver each event twice, and RemoveCallbacks
    // would take away only one of them.
    for (const Receiver& receiver : _receivers)
    {
        if (receiver.Instance == instance)
            return;
    }
    Receiver receiver{instance, {}};
    // The lambda keeps the bare receiver pointer, so a receiver must be removed before it is
    // destroyed.
    auto forward = [](IGameplayActions* target,
                      void (IGameplayActions::*handler)(const Runtime::InputAction::CallbackContext&))
    { return [target, handler](const Runtime::InputAction::CallbackContext& c) { (target->*handler)(c); }; };
    for (Runtime::InputAction* action : {_acceleration, _steer, _boost})
    {
        auto handler = action == _acceleration ? &IGameplayActions::OnAcceleration
                       : action == _steer      ? &IGameplayActions::OnSteer
                                               : &IGameplayActions::OnBoost;
        // Handles are stored by position, three per action and nine per receiver: index 4, for
        // example, is steer's Performed.
        receiver.Handles.push_back(action->Started.Subscribe(forward(instance, handler)));
        receiver.Handles.push_back(action->Performed.Subscribe(forward(instance, handler)));
        receiver.Handles.push_back(action->Canceled.Subscribe(forward(instance, handler)));
    }
    _receivers.push_back(std::move(receiver));
}

void MainInputSystem::GameplayActions::Unregister(Receiver& receiver)
{
    // Walks actions and events in the same order as AddCallbacks. A change to one order needs the
    // same change in the other, or a handle reaches the wrong event.
    size_t i = 0;
    for (Runtime::InputAction* action : {_acceleration, _steer, _boost})
    {
        action->Started.Unsubscribe(receiver.Handles[i++]);
        action->Performed.Unsubscribe(receiver.Handles[i++]);
        action->Canceled.Unsubscribe(receiver.Handles[i++]);
    }
}

void MainInputSystem::GameplayActions::RemoveCallbacks(IGameplayActions* instance)
{
    auto found = std::find_if(_receivers.begin(), _receivers.end(),
                              [instance](const Receiver& receiver) { return receiver.Instance == instance; });
    if (found == _receivers.end())
        return;
    Unregister(*found);
    _receivers.erase(found);
}

void MainInputSystem::GameplayActions::SetCallbacks(IGameplayActions* instance)
{
    // Unsubscribing comes before clear, which discards the handles. With null, AddCallbacks then
    // returns at once and the list stays empty.
    for (Receiver& receiver : _receivers)
        Unregister(receiver);
    _receivers.clear();
    AddCallbacks(instance);
}

MainInputSystem::MainInputSystem() : _asset(Load()), Gameplay(*this) {}

MainInputSystem::~MainInputSystem()
{
    // Handlers are detached while the asset still owns the actions; members are destroyed only
    // after this body ends.
    Gameplay.SetCallbacks(nullptr);
    _asset->Disable();
}

Runtime::Result<std::string> MainInputSystem::ReadDescription()
{
    return Runtime::Paths::ReadResourceText(DescriptionFile);
}
