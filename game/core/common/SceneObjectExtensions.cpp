/*
 * Applies a layer to an object and, on request, to its whole subtree by recursion, parent before
 * children; a childless object ends the descent.
 */
#include "game/core/common/SceneObjectExtensions.h"

#include "runtime/core/Transform.h"

namespace Hollowpine::Core::Common
{

void SceneObjectExtensions::SetLayer(Runtime::GameObject& parent, int layer, bool includeChildren)
{
    parent.SetLayer(layer);
    if (!includeChildren)
        return;
    Runtime::Transform& transform = parent.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        SetLayer(transform.GetChild(i).GetGameObject(), layer, true);
}

} // namespace Hollowpine::Core::Common
