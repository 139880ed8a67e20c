#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Hollowpine::Core::UI
{

// Components and their parameterless methods that scene data may name as text (a double-click
// action): a class name gives a way to find such a component on an object or its parents, a method
// name a call on it. Filled once at start-up by the code that owns the classes; read-only after.
class UIActionRegistry
{
public:
    using Finder = std::function<Runtime::Component*(Runtime::GameObject&)>;
    using Method = std::function<void(Runtime::Component&)>;

    struct ClassEntry
    {
        Finder FindInParent;
        std::map<std::string, Method, std::less<>> Methods;
    };

    // Adds (or replaces) method `methodName` of class T under `className`.
    template <class T>
    static void Register(const std::string& className, const std::string& methodName, void (T::*method)())
    {
        ClassEntry& entry = Classes()[className];
        entry.FindInParent = [](Runtime::GameObject& go) -> Runtime::Component*
        {
            for (Runtime::Transform* t = &go.GetTransform(); t; t = t->Parent())
                if (T* found = t->GetGameObject().GetComponent<T>())
                    return found;
            return nullptr;
        };
        entry.Methods[methodName] = [method](Runtime::Component& component)
        { (static_cast<T&>(component).*method)(); };
    }

    static const ClassEntry* FindClass(std::string_view className);

private:
    static std::map<std::string, ClassEntry, std::less<>>& Classes();
};

} // namespace Hollowpine::Core::UI
