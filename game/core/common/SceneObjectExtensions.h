#pragma once

#include "runtime/core/GameObject.h"

namespace Hollowpine::Core::Common
{

struct SceneObjectExtensions
{
    // Sets the object's layer, and with includeChildren every descendant's (inactive ones too).
    static void SetLayer(Runtime::GameObject& parent, int layer, bool includeChildren);

    // The object's T component, added when it has none.
    template <class T> static T& FetchComponent(Runtime::GameObject& sceneObject)
    {
        if (T* found = sceneObject.GetComponent<T>())
            return *found;
        return sceneObject.AddComponent<T>();
    }
};

} // namespace Hollowpine::Core::Common
