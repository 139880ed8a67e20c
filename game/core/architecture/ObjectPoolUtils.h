#pragma once

#include "game/core/architecture/TypeName.h"
#include "runtime/core/GameObject.h"

#include <stdexcept>
#include <type_traits>

namespace Hollowpine::Core::Architecture
{

struct ObjectPoolUtils
{
    // The scene object of a pooled object: the object itself, or a component's object.
    template <class T> static Runtime::GameObject& GetGameObject(T& pooled)
    {
        if constexpr (std::is_same_v<T, Runtime::GameObject>)
            return pooled;
        else if constexpr (std::is_base_of_v<Runtime::Component, T>)
            return pooled.GetGameObject();
        else
            throw std::invalid_argument("Invalid generic type " + TypeName<T>() +
                                        ". Only Component and GameObject types are allowed.");
    }
};

} // namespace Hollowpine::Core::Architecture
