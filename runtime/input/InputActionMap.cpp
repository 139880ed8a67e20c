/*
 * Holds a group of actions and decides which of their bindings may be used, by control-scheme
 * group and by device. A filter set on the map takes precedence over the asset's, and with neither
 * set everything passes. Setting a filter resets the resolved version of each action, so that
 * bindings chosen under the old filter are not kept.
 */
#include "runtime/input/InputActionMap.h"

#include "runtime/input/InputActionAsset.h"
#include "runtime/input/InputDevice.h"
#include "runtime/input/InputSystem.h"

namespace Runtime
{
namespace
{

// Compares whole entries of a ';' list. For "Gamepad;Touch", the first pass takes 0 to 7,
// "Gamepad"; the next starts at 8 and, finding no further ';', ends at 13, "Touch"; start then
// becomes 14, past the size, and the loop stops. An empty list yields one empty entry, so a
// binding without groups fails any non-empty mask.
bool GroupsContain(const std::string& groups, const std::string& group)
{
    size_t start = 0;
    while (start <= groups.size())
    {
        const size_t end = std::min(groups.find(';', start), groups.size());
        if (EqualsIgnoreCase(std::string_view(groups).substr(start, end - start), group))
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool ListContains(const std::vector<std::weak_ptr<InputDevice>>& list, const InputDevice& device)
{
    for (const std::weak_ptr<InputDevice>& entry : list)
    {
        // An expired entry locks to null and so matches no device.
        if (entry.lock().get() == &device)
        {
            return true;
        }
    }
    return false;
}

} // namespace

InputActionMap::InputActionMap(std::string name, InputActionAsset* asset)
    : _name(std::move(name)), _asset(asset)
{
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type)
{
    return _actions.emplace_back(*this, std::move(name), type);
}

InputAction* InputActionMap::FindAction(std::string_view name)
{
    for (InputAction& action : _actions)
    {
        if (EqualsIgnoreCase(action.Name(), name))
        {
            return &action;
        }
    }
    return nullptr;
}

std::vector<InputBinding> InputActionMap::Bindings() const
{
    std::vector<InputBinding> all;
    for (const InputAction& action : _actions)
    {
        all.insert(all.end(), action.Bindings().begin(), action.Bindings().end());
    }
    return all;
}

void InputActionMap::Enable()
{
    for (InputAction& action : _actions)
    {
        action.Enable();
    }
}

void InputActionMap::Disable()
{
    for (InputAction& action : _actions)
    {
        action.Disable();
    }
}

bool InputActionMap::Enabled() const
{
    for (const InputAction& action : _actions)
    {
        if (!action.Enabled())
        {
            return false;
        }
    }
    // A map without actions reports disabled.
    return !_actions.empty();
}

void InputActionMap::SetBindingMask(std::optional<std::string> group)
{
    _bindingMask = std::move(group);
    InvalidateBindings();
}

void InputActionMap::SetDevices(std::optional<std::vector<std::weak_ptr<InputDevice>>> devices)
{
    _devices = std::move(devices);
    InvalidateBindings();
}

bool InputActionMap::AllowsGroups(const std::string& groups) const
{
    const std::optional<std::string>& mask =
        _bindingMask || _asset == nullptr ? _bindingMask : _asset->BindingMask();
    return !mask || GroupsContain(groups, *mask);
}

bool InputActionMap::AllowsDevice(const InputDevice& device) const
{
    // A list that is set but empty still counts as set: it refuses every device and does not fall
    // back to the asset's list.
    if (_devices)
    {
        return ListContains(*_devices, device);
    }
    if (_asset != nullptr && _asset->DeviceList())
    {
        return ListContains(*_asset->DeviceList(), device);
    }
    return true;
}

void InputActionMap::InvalidateBindings()
{
    for (InputAction& action : _actions)
    {
        action._resolvedVersion = 0;
    }
}

} // namespace Runtime
