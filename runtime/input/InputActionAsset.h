#pragma once

#include "runtime/input/InputActionMap.h"
#include "runtime/platform/Result.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{

struct InputControlScheme
{
    std::string name;
    std::string bindingGroup;
    // Device layouts the scheme names ("<Keyboard>", "<Gamepad>").
    std::vector<std::string> devices;
};

// A set of action maps, usually loaded from its JSON description:
//   {"name": ..., "maps": [{"name", "id", "actions": [{"name", "type", "id", "expectedControlType",
//    "processors", "interactions", "initialStateCheck"}], "bindings": [{"name", "id", "path",
//    "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", ...}]}]}
class InputActionAsset
{
public:
    explicit InputActionAsset(std::string name = {});
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Fails, with a reason naming the map, action or binding at fault, when the description is not
    // valid JSON or breaks the format (unknown action type, processor or composite, a binding for an
    // action that does not exist, a part without its composite, a malformed control path...).
    static Result<std::unique_ptr<InputActionAsset>> FromJson(std::string_view json);

    const std::string& Name() const { return _name; }
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name);
    const std::deque<InputActionMap>& ActionMaps() const { return _maps; }
    std::deque<InputActionMap>& ActionMaps() { return _maps; }
    // "Map/Action", or an action name searched in every map.
    InputAction* FindAction(std::string_view nameOrPath);
    const std::vector<InputControlScheme>& ControlSchemes() const { return _controlSchemes; }
    std::vector<InputBinding> Bindings() const;

    void Enable();
    void Disable();
    bool Enabled() const;

    void SetBindingMask(std::optional<std::string> group);
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    void SetDevices(std::optional<std::vector<std::weak_ptr<InputDevice>>> devices);
    const std::optional<std::vector<std::weak_ptr<InputDevice>>>& DeviceList() const { return _devices; }

private:
    std::string _name;
    std::deque<InputActionMap> _maps;
    std::vector<InputControlScheme> _controlSchemes;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<std::weak_ptr<InputDevice>>> _devices;
};

} // namespace Runtime
