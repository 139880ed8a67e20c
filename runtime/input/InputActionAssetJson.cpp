/*
 * Builds an asset from its JSON description, validating as it goes. The helpers return false and
 * leave a message, prefixed with the place at fault, in an error string passed down by FromJson,
 * which turns the first failure into a failed Result and discards the partly built asset. Within a
 * map, actions are loaded before bindings, because each binding is attached to an action found by
 * name. Array members are read as pointers into the parsed document, which therefore has to stay
 * alive for the whole load.
 */
#include "runtime/input/InputActionAsset.h"

#include "runtime/input/InputDevice.h"

#include <nlohmann/json.hpp>

namespace Runtime
{
namespace
{

using Json = nlohmann::json;

// Reads an optional member of the expected kind; a member of another kind is an error.
bool ReadString(const Json& object, const char* key, std::string& out, std::string& error,
                const std::string& where)
{
    const auto it = object.find(key);
    // An absent member and an explicit null are treated alike: out keeps the value the caller gave
    // it, which thus serves as the default.
    if (it == object.end() || it->is_null())
    {
        return true;
    }
    if (!it->is_string())
    {
        error = where + ": \"" + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& object, const char* key, bool& out, std::string& error, const std::string& where)
{
    // Follows the same rule as strings: absent or null keeps the caller's default, and the number
    // 1 or the text "true" is rejected rather than converted.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
    {
        return true;
    }
    if (!it->is_boolean())
    {
        error = where + ": \"" + key + "\" must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadArray(const Json& object, const char* key, const Json*& out, std::string& error,
               const std::string& where)
{
    // Static because out keeps pointing at it after the return. Callers can then loop over a
    // missing array as an empty one, with no null check.
    static const Json empty = Json::array();
    out = &empty;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
    {
        return true;
    }
    if (!it->is_array())
    {
        error = where + ": \"" + key + "\" must be an array";
        return false;
    }
    // Points into the parsed document instead of copying, so the pointer is good only while that
    // document lives unchanged.
    out = &*it;
    return true;
}

bool ParseType(const std::string& text, InputActionType& type)
{
    // A missing type arrives here as empty text and counts as Value; any other unrecognised text
    // makes the load fail.
    if (text.empty() || EqualsIgnoreCase(text, "Value"))
    {
        type = InputActionType::Value;
    }
    else if (EqualsIgnoreCase(text, "Button"))
    {
        type = InputActionType::Button;
    }
    else if (EqualsIgnoreCase(text, "PassThrough"))
    {
        type = InputActionType::PassThrough;
    }
    else
    {
        return false;
    }
    return true;
}

// Reads and checks one action, then adds it to the map. The processors are the exception: they are
// checked by SetProcessors on the action already added, so a failure there leaves that action in
// the map. This does no harm because the caller gives up the whole asset on false.
bool LoadAction(InputActionMap& map, const Json& json, const std::string& where, std::string& error)
{
    if (!json.is_object())
    {
        error = where + " must be an object";
        return false;
    }
    std::string name;
    std::string typeText;
    std::string id;
    std::string expected;
    std::string processors;
    std::string interactions;
    bool initialStateCheck = false;
    if (!ReadString(json, "name", name, error, where) || !ReadString(json, "type", typeText, error, where) ||
        !ReadString(json, "id", id, error, where) ||
        !ReadString(json, "expectedControlType", expected, error, where) ||
        !ReadString(json, "processors", processors, error, where) ||
        !ReadString(json, "interactions", interactions, error, where) ||
        !ReadBool(json, "initialStateCheck", initialStateCheck, error, where))
    {
        return false;
    }
    if (name.empty())
    {
        error = where + " has no name";
        return false;
    }
    // Once the name is known, messages carry both index and name, for example: map "Player" action
    // 2 "Jump" is declared twice.
    const std::string at = where + " \"" + name + "\"";
    // The lookup ignores case, so "Jump" and "jump" count as the same action. Without this check,
    // a later lookup by name would reach only the first of them.
    if (map.FindAction(name) != nullptr)
    {
        error = at + " is declared twice";
        return false;
    }
    InputActionType type = InputActionType::Value;
    if (!ParseType(typeText, type))
    {
        error = at + ": unknown type \"" + typeText + "\"";
        return false;
    }
    // Malformed interaction text is rejected here, before the action is created.
    if (const auto parsed = NamedParameters::ParseList(interactions); !parsed)
    {
        error = at + ": " + parsed.Error();
        return false;
    }
    InputAction& action = map.AddAction(name, type);
    action.SetId(id);
    action.SetExpectedControlType(expected);
    action.SetInitialStateCheck(initialStateCheck);
    if (const Result<void> set = action.SetProcessors(processors); !set)
    {
        error = at + ": " + set.Error();
        return false;
    }
    return true;
}

// Attaches the bindings of one map to its actions, in array order. Order matters because a part
// belongs to the composite before it. Example: a composite for "Move" sets compositeAction to
// "Move"; a part "up" with no action inherits "Move"; a plain binding for "Jump" clears
// compositeAction; a further part would then fail with "follows no composite".
bool LoadBindings(InputActionMap& map, const Json& bindings, const std::string& where, std::string& error)
{
    // The action of the composite whose parts may follow; empty when the last binding was plain.
    std::string compositeAction;
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        const std::string at = where + " binding " + std::to_string(i);
        const Json& json = bindings[i];
        if (!json.is_object())
        {
            error = at + " must be an object";
            return false;
        }
        InputBinding binding;
        if (!ReadString(json, "name", binding.name, error, at) ||
            !ReadString(json, "id", binding.id, error, at) ||
            !ReadString(json, "path", binding.path, error, at) ||
            !ReadString(json, "interactions", binding.interactions, error, at) ||
            !ReadString(json, "processors", binding.processors, error, at) ||
            !ReadString(json, "groups", binding.groups, error, at) ||
            !ReadString(json, "action", binding.action, error, at) ||
            !ReadBool(json, "isComposite", binding.isComposite, error, at) ||
            !ReadBool(json, "isPartOfComposite", binding.isPartOfComposite, error, at))
        {
            return false;
        }
        if (binding.isComposite && binding.isPartOfComposite)
        {
            error = at + " cannot be both a composite and a part";
            return false;
        }
        if (binding.isPartOfComposite)
        {
            // A composite without an action is rejected below, so an empty string here can only
            // mean that no composite is open.
            if (compositeAction.empty())
            {
                error = at + ": part \"" + binding.name + "\" follows no composite";
                return false;
            }
            if (binding.action.empty())
            {
                binding.action = compositeAction;
            }
            // Compared after the inheritance above, so only a part that explicitly names another
            // action fails. Case differences are accepted.
            if (!EqualsIgnoreCase(binding.action, compositeAction))
            {
                error = at + ": part of a composite of \"" + compositeAction + "\" names \"" +
                        binding.action + "\"";
                return false;
            }
        }
        // Updated only after the part checks, which need the value left by the previous binding. A
        // part keeps the composite open for the next part, and a plain binding closes it.
        compositeAction = binding.isComposite || binding.isPartOfComposite ? binding.action : std::string();
        if (binding.isComposite && binding.action.empty())
        {
            error = at + ": a composite must name its action";
            return false;
        }
        // Only a plain binding can still be without an action at this point: parts have inherited
        // one and composites have been rejected.
        if (binding.action.empty())
        {
            // An unassigned binding is allowed and does nothing.
            continue;
        }
        // The search covers this map only, so a binding cannot refer to an action of another map.
        InputAction* action = map.FindAction(binding.action);
        if (action == nullptr)
        {
            error = at + " names unknown action \"" + binding.action + "\"";
            return false;
        }
        // AddBinding can refuse the binding for reasons of its own; its message is passed on with
        // the binding's index in front.
        if (const Result<void> added = action->AddBinding(binding); !added)
        {
            error = at + ": " + added.Error();
            return false;
        }
    }
    return true;
}

// Fills the caller's scheme in place. On failure it may be partly filled, so it must be used only
// when true is returned.
bool LoadScheme(const Json& json, InputControlScheme& scheme, const std::string& where, std::string& error)
{
    if (!json.is_object())
    {
        error = where + " must be an object";
        return false;
    }
    const Json* devices = nullptr;
    if (!ReadString(json, "name", scheme.name, error, where) ||
        !ReadString(json, "bindingGroup", scheme.bindingGroup, error, where) ||
        !ReadArray(json, "devices", devices, error, where))
    {
        return false;
    }
    for (const Json& device : *devices)
    {
        std::string path;
        // Whatever ReadString reported is replaced by the message below, which covers both a
        // non-object entry and a path of the wrong kind.
        if (!device.is_object() || !ReadString(device, "devicePath", path, error, where))
        {
            error = where + ": devices must be objects with a \"devicePath\"";
            return false;
        }
        scheme.devices.push_back(path);
    }
    return true;
}

} // namespace

Result<std::unique_ptr<InputActionAsset>> InputActionAsset::FromJson(std::string_view text)
{
    using AssetResult = Result<std::unique_ptr<InputActionAsset>>;
    std::string error;
    // The last two arguments mean no parser callback and no exceptions, so bad syntax comes back
    // as a discarded value, tested next. Without the false, the parser would throw.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
    {
        return AssetResult::Fail("input actions: not valid JSON");
    }
    if (!root.is_object())
    {
        return AssetResult::Fail("input actions: the description must be a JSON object");
    }
    std::string name;
    const Json* maps = nullptr;
    const Json* schemes = nullptr;
    if (!ReadString(root, "name", name, error, "input actions") ||
        !ReadArray(root, "maps", maps, error, "input actions") ||
        !ReadArray(root, "controlSchemes", schemes, error, "input actions"))
    {
        return AssetResult::Fail(error);
    }
    // The asset is created on the heap before its maps because each map stores a pointer to it.
    // Moving the unique_ptr on return does not change that address.
    auto asset = std::make_unique<InputActionAsset>(name);
    for (size_t m = 0; m < maps->size(); ++m)
    {
        const Json& json = (*maps)[m];
        // Messages identify the map by index until its name has been read and found non-empty,
        // then by name.
        std::string where = "map " + std::to_string(m);
        if (!json.is_object())
        {
            return AssetResult::Fail(where + " must be an object");
        }
        std::string mapName;
        std::string id;
        const Json* actions = nullptr;
        const Json* bindings = nullptr;
        if (!ReadString(json, "name", mapName, error, where) || !ReadString(json, "id", id, error, where) ||
            !ReadArray(json, "actions", actions, error, where) ||
            !ReadArray(json, "bindings", bindings, error, where))
        {
            return AssetResult::Fail(error);
        }
        if (mapName.empty())
        {
            return AssetResult::Fail(where + " has no name");
        }
        where = "map \"" + mapName + "\"";
        // Names are matched without regard to case, so "UI" and "ui" clash. A second map of that
        // name could not be reached through FindActionMap, which returns the first match.
        if (asset->FindActionMap(mapName) != nullptr)
        {
            return AssetResult::Fail(where + " is declared twice");
        }
        InputActionMap& map = asset->AddActionMap(mapName);
        map.SetId(id);
        for (size_t a = 0; a < actions->size(); ++a)
        {
            // The action's index is added to the location, so a nameless first action is reported
            // as: map "Player" action 0 has no name.
            if (!LoadAction(map, (*actions)[a], where + " action " + std::to_string(a), error))
            {
                return AssetResult::Fail(error);
            }
        }
        if (!LoadBindings(map, *bindings, where, error))
        {
            return AssetResult::Fail(error);
        }
    }
    for (size_t s = 0; s < schemes->size(); ++s)
    {
        InputControlScheme scheme;
        if (!LoadScheme((*schemes)[s], scheme, "control scheme " + std::to_string(s), error))
        {
            return AssetResult::Fail(error);
        }
        // The scheme is stored only after it has loaded completely; the move avoids copying its
        // strings.
        asset->_controlSchemes.push_back(std::move(scheme));
    }
    return AssetResult::Ok(std::move(asset));
}

} // namespace Runtime
