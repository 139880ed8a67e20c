#pragma once

#include "game/core/architecture/TypeName.h"
#include "runtime/core/Object.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Hollowpine::Core::Architecture
{

// How an object reads in log lines and errors: a scene object's name followed by its type name in
// parentheses ("Level (LevelBuilderEntry)"); any other object by its type name.
template <class T> std::string DisplayText(const T& obj)
{
    if constexpr (std::is_polymorphic_v<T>)
    {
        if (const auto* object = dynamic_cast<const Runtime::Object*>(&obj))
            return object->Name() + " (" + TypeName(typeid(obj)) + ")";
        return TypeName(typeid(obj));
    }
    else
        return TypeName<T>();
}

} // namespace Hollowpine::Core::Architecture
