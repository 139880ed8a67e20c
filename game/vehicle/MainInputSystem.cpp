#include "game/vehicle/MainInputSystem.h"

#include <algorithm>
#include <stdexcept>

namespace
{

// The description as the input-action editor writes it; no control schemes, so every device binds.
constexpr std::string_view MainInputSystemJson = R"json({
    "name": "MainInputSystem",
    "maps": [
        {
            "name": "Gameplay",
            "id": "5b3e1c2a-7d41-4f0e-9a6b-2c8d0e4f1a37",
            "actions": [
                {"name": "Acceleration", "type": "Value", "id": "0d2f6e1b-3c58-4a97-8e21-6b4f0c9d7a12", "expectedControlType": "Axis",
                 "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Steer", "type": "Value", "id": "9a7c3e5d-1b24-4f86-a0d3-5e2b8c6f1d49", "expectedControlType": "Axis",
                 "processors": "AxisDeadzone", "interactions": "", "initialStateCheck": true},
                {"name": "Boost", "type": "Button", "id": "4e8b1d6f-2a93-47c5-b1e0-7f3a9c5d2e84", "expectedControlType": "Button",
                 "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "Keyboard", "id": "b001-6c1f-4d2a-9e57-3b8a0f1c0001", "path": "1DAxis", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": true, "isPartOfComposite": false},
                {"name": "positive", "id": "b002-6c1f-4d2a-9e57-3b8a0f1c0002", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "b003-6c1f-4d2a-9e57-3b8a0f1c0003", "path": "<Keyboard>/w", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b004-6c1f-4d2a-9e57-3b8a0f1c0004", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b005-6c1f-4d2a-9e57-3b8a0f1c0005", "path": "<Keyboard>/leftShift", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b006-6c1f-4d2a-9e57-3b8a0f1c0006", "path": "<Keyboard>/s", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "Keyboard", "id": "b007-6c1f-4d2a-9e57-3b8a0f1c0007", "path": "1DAxis", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": true, "isPartOfComposite": false},
                {"name": "positive", "id": "b008-6c1f-4d2a-9e57-3b8a0f1c0008", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "b009-6c1f-4d2a-9e57-3b8a0f1c0009", "path": "<Keyboard>/d", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b010-6c1f-4d2a-9e57-3b8a0f1c0010", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b011-6c1f-4d2a-9e57-3b8a0f1c0011", "path": "<Keyboard>/a", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "b012-6c1f-4d2a-9e57-3b8a0f1c0012", "path": "<Gamepad>/leftStick/x", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b013-6c1f-4d2a-9e57-3b8a0f1c0013", "path": "<Keyboard>/space", "interactions": "", "processors": "",
                 "groups": "", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b014-6c1f-4d2a-9e57-3b8a0f1c0014", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "",
                 "groups": "", "action": "Boost", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": []
})json";

std::unique_ptr<Runtime::InputActionAsset> Load()
{
    auto asset = Runtime::InputActionAsset::FromJson(MainInputSystemJson);
    if (!asset)
        throw std::logic_error("MainInputSystem description is broken: " + asset.Error());
    return std::move(asset).Value();
}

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

MainInputSystem::GameplayActions::GameplayActions(MainInputSystem& wrapper)
    : _map(&RequiredMap(*wrapper._asset)), _acceleration(&Required(*_map, "Acceleration")),
      _steer(&Required(*_map, "Steer")), _boost(&Required(*_map, "Boost"))
{
}

void MainInputSystem::GameplayActions::AddCallbacks(IGameplayActions* instance)
{
    if (!instance)
        return;
    for (const Receiver& receiver : _receivers)
    {
        if (receiver.Instance == instance)
            return;
    }
    Receiver receiver{instance, {}};
    auto forward = [](IGameplayActions* target,
                      void (IGameplayActions::*handler)(const Runtime::InputAction::CallbackContext&))
    { return [target, handler](const Runtime::InputAction::CallbackContext& c) { (target->*handler)(c); }; };
    for (Runtime::InputAction* action : {_acceleration, _steer, _boost})
    {
        auto handler = action == _acceleration ? &IGameplayActions::OnAcceleration
                       : action == _steer      ? &IGameplayActions::OnSteer
                                               : &IGameplayActions::OnBoost;
        receiver.Handles.push_back(action->Started.Subscribe(forward(instance, handler)));
        receiver.Handles.push_back(action->Performed.Subscribe(forward(instance, handler)));
        receiver.Handles.push_back(action->Canceled.Subscribe(forward(instance, handler)));
    }
    _receivers.push_back(std::move(receiver));
}

void MainInputSystem::GameplayActions::Unregister(Receiver& receiver)
{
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
    for (Receiver& receiver : _receivers)
        Unregister(receiver);
    _receivers.clear();
    AddCallbacks(instance);
}

MainInputSystem::MainInputSystem() : _asset(Load()), Gameplay(*this) {}

MainInputSystem::~MainInputSystem()
{
    Gameplay.SetCallbacks(nullptr);
    _asset->Disable();
}

std::string_view MainInputSystem::Json()
{
    return MainInputSystemJson;
}
