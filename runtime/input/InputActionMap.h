#pragma once

#include "runtime/input/InputAction.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{

class InputActionAsset;
class InputDevice;

// A named group of actions enabled and disabled together. Owned by its asset (or standing alone).
class InputActionMap
{
public:
    explicit InputActionMap(std::string name, InputActionAsset* asset = nullptr);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    InputActionAsset* Asset() const { return _asset; }

    InputAction& AddAction(std::string name, InputActionType type);
    // Null when there is no action of that name (names compare case-insensitively).
    InputAction* FindAction(std::string_view name);
    const std::deque<InputAction>& Actions() const { return _actions; }
    std::deque<InputAction>& Actions() { return _actions; }
    // Every binding of every action, in description order.
    std::vector<InputBinding> Bindings() const;

    void Enable();
    void Disable();
    // True when every action is enabled.
    bool Enabled() const;

    // Only bindings of this control-scheme group are used; the asset's mask applies when none is set here.
    void SetBindingMask(std::optional<std::string> group);
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    // Only these devices are bound; every device when unset (or the asset's list).
    void SetDevices(std::optional<std::vector<std::weak_ptr<InputDevice>>> devices);

    bool AllowsGroups(const std::string& groups) const;
    bool AllowsDevice(const InputDevice& device) const;
    // Bindings resolve again at the next update, after a mask or device change.
    void InvalidateBindings();

private:
    std::string _name;
    std::string _id;
    InputActionAsset* _asset;
    // A deque keeps action addresses stable; the input system holds pointers to enabled actions.
    std::deque<InputAction> _actions;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<std::weak_ptr<InputDevice>>> _devices;
};

} // namespace Runtime
