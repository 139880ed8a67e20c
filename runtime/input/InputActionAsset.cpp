/*
 * Groups action maps under one owner so that lookups, enabling and binding filters can span all of
 * them. Enabling and disabling are forwarded to each map, while the binding mask and device list
 * are stored here and consulted by maps that have none of their own. That is why a change to
 * either ends by invalidating the bindings of every map.
 */
#include "runtime/input/InputActionAsset.h"

#include "runtime/input/InputDevice.h"

namespace Runtime
{

InputActionAsset::InputActionAsset(std::string name) : _name(std::move(name)) {}

InputActionMap& InputActionAsset::AddActionMap(std::string name)
{
    // Appending to a deque leaves existing elements in place, so references returned for earlier
    // maps stay valid.
    return _maps.emplace_back(std::move(name), this);
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name)
{
    for (InputActionMap& map : _maps)
    {
        if (EqualsIgnoreCase(map.Name(), name))
        {
            return &map;
        }
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath)
{
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos)
    {
        // Only the first slash splits: "Player/Move/x" looks for "Move/x" in map "Player". An
        // unknown map ends the search without trying the others.
        InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash));
        return map != nullptr ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (InputActionMap& map : _maps)
    {
        if (InputAction* action = map.FindAction(nameOrPath))
        {
            return action;
        }
    }
    return nullptr;
}

std::vector<InputBinding> InputActionAsset::Bindings() const
{
    std::vector<InputBinding> all;
    for (const InputActionMap& map : _maps)
    {
        const std::vector<InputBinding> bindings = map.Bindings();
        all.insert(all.end(), bindings.begin(), bindings.end());
    }
    return all;
}

void InputActionAsset::Enable()
{
    for (InputActionMap& map : _maps)
    {
        map.Enable();
    }
}

void InputActionAsset::Disable()
{
    for (InputActionMap& map : _maps)
    {
        map.Disable();
    }
}

bool InputActionAsset::Enabled() const
{
    for (const InputActionMap& map : _maps)
    {
        if (!map.Enabled())
        {
            return false;
        }
    }
    // An asset with no maps reports disabled, although the loop found no disabled map.
    return !_maps.empty();
}

void InputActionAsset::SetBindingMask(std::optional<std::string> group)
{
    _bindingMask = std::move(group);
    for (InputActionMap& map : _maps)
    {
        map.InvalidateBindings();
    }
}

void InputActionAsset::SetDevices(std::optional<std::vector<std::weak_ptr<InputDevice>>> devices)
{
    _devices = std::move(devices);
    for (InputActionMap& map : _maps)
    {
        map.InvalidateBindings();
    }
}

} // namespace Runtime
