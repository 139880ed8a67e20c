#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Hollowpine::Core::Architecture
{

// A template (prefab) pooled objects are made from: a function that builds the object in the active
// scene, and a name for messages. Pools and pool groups tell templates apart by identity.
template <class T> struct ObjectTemplate
{
    std::string Name;
    std::function<T&()> Instantiate;
};

template <class T> using ObjectTemplateRef = std::shared_ptr<const ObjectTemplate<T>>;

template <class T> ObjectTemplateRef<T> MakeObjectTemplate(std::string name, std::function<T&()> instantiate)
{
    return std::make_shared<const ObjectTemplate<T>>(
        ObjectTemplate<T>{std::move(name), std::move(instantiate)});
}

} // namespace Hollowpine::Core::Architecture
