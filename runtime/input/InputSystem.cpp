/*
 * Keeps the process-wide input state in one static object and advances it once per Update: events
 * first, then devices, then actions. Devices are held by shared ownership, while actions are raw
 * pointers that must be unregistered before they are destroyed. Each change to the device list
 * raises a version number, which tells actions to bind again. No lock guards any of this.
 */
#include "runtime/input/InputSystem.h"

#include "runtime/input/EventKeyboard.h"
#include "runtime/input/InputAction.h"

#include <algorithm>

namespace Runtime
{
namespace
{

struct State
{
    std::vector<std::shared_ptr<InputDevice>> devices;
    // Enabled actions; an entry disabled during an update is nulled and swept afterwards.
    std::vector<InputAction*> actions;
    bool updating = false;
    uint64_t updateCount = 0;
    uint64_t devicesVersion = 1;
    InputEventQueue events;
    // Exists as soon as the state does, so Keyboard() is not null even before OnStart or after
    // OnShutdown.
    std::shared_ptr<EventKeyboard> keyboard = std::make_shared<EventKeyboard>();
    Event<const InputDevice&> controllerConnected;
    Event<const InputDevice&> controllerDisconnected;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

void InputSystem::OnStart(Engine&)
{
    AddDevice(GetState().keyboard);
}

void InputSystem::OnShutdown()
{
    State& s = GetState();
    RemoveDevice(*s.keyboard);
    // The state outlives the shutdown, so leftovers would otherwise carry over into a later
    // OnStart.
    s.keyboard->Reset();
    s.events.Clear();
}

InputEventQueue& InputSystem::Events()
{
    return GetState().events;
}

const std::shared_ptr<EventKeyboard>& InputSystem::Keyboard()
{
    return GetState().keyboard;
}

void InputSystem::AddDevice(std::shared_ptr<InputDevice> device)
{
    State& s = GetState();
    // A null or already listed device leaves the version alone, so actions do not bind again for
    // nothing.
    if (device == nullptr || std::find(s.devices.begin(), s.devices.end(), device) != s.devices.end())
    {
        return;
    }
    s.devices.push_back(std::move(device));
    ++s.devicesVersion;
}

void InputSystem::RemoveDevice(const InputDevice& device)
{
    State& s = GetState();
    const auto it =
        std::find_if(s.devices.begin(), s.devices.end(), [&](const auto& d) { return d.get() == &device; });
    if (it != s.devices.end())
    {
        s.devices.erase(it);
        ++s.devicesVersion;
    }
}

void InputSystem::RemoveAllDevices()
{
    State& s = GetState();
    s.devices.clear();
    ++s.devicesVersion;
}

void InputSystem::ConnectController(std::shared_ptr<InputDevice> device)
{
    if (!device)
        return;
    // Taken before the move below empties the pointer.
    InputDevice& added = *device;
    AddDevice(std::move(device));
    GetState().controllerConnected.Raise(added);
}

void InputSystem::DisconnectController(const InputDevice& device)
{
    State& s = GetState();
    // Keeps the device alive while the handlers look at it.
    const auto it =
        std::find_if(s.devices.begin(), s.devices.end(), [&](const auto& d) { return d.get() == &device; });
    if (it == s.devices.end())
        return;
    std::shared_ptr<InputDevice> keep = *it;
    // Removed before the event is raised, so handlers see a device list without it.
    RemoveDevice(device);
    s.controllerDisconnected.Raise(*keep);
}

Event<const InputDevice&>& InputSystem::ControllerConnected()
{
    return GetState().controllerConnected;
}

Event<const InputDevice&>& InputSystem::ControllerDisconnected()
{
    return GetState().controllerDisconnected;
}

const std::vector<std::shared_ptr<InputDevice>>& InputSystem::Devices()
{
    return GetState().devices;
}

InputDevice* InputSystem::FindDevice(std::string_view layout)
{
    for (const std::shared_ptr<InputDevice>& device : GetState().devices)
    {
        if (device->MatchesLayout(layout))
        {
            return device.get();
        }
    }
    return nullptr;
}

void InputSystem::Update()
{
    State& s = GetState();
    // Raised first, so handlers that call UpdateCount() get the same number the actions are given.
    ++s.updateCount;
    s.events.BeginFrame();
    for (size_t i = 0; i < s.devices.size(); ++i)
    {
        s.devices[i]->Update();
    }
    // From here on Unregister only nulls entries, so indices stay put and no action is skipped
    // when an earlier one is disabled. The loop uses an index because Register may reallocate the
    // vector.
    s.updating = true;
    // Actions enabled by a handler during this loop are appended and evaluated in this same update.
    for (size_t i = 0; i < s.actions.size(); ++i)
    {
        if (InputAction* action = s.actions[i])
        {
            action->Update(s.updateCount);
        }
    }
    s.updating = false;
    // Closes the gaps while keeping the remaining actions in the order they were enabled.
    s.actions.erase(std::remove(s.actions.begin(), s.actions.end(), nullptr), s.actions.end());
}

uint64_t InputSystem::UpdateCount()
{
    return GetState().updateCount;
}

uint64_t InputSystem::DevicesVersion()
{
    return GetState().devicesVersion;
}

void InputSystem::Register(InputAction& action)
{
    // There is no duplicate check: an action registered twice would be evaluated twice per update.
    GetState().actions.push_back(&action);
}

void InputSystem::Unregister(InputAction& action)
{
    State& s = GetState();
    const auto it = std::find(s.actions.begin(), s.actions.end(), &action);
    if (it == s.actions.end())
    {
        return;
    }
    // An action that a handler disables and enables again loses its old slot and is appended at
    // the end, so it can run later in the same update.
    if (s.updating)
    {
        *it = nullptr;
    }
    else
    {
        s.actions.erase(it);
    }
}

} // namespace Runtime
