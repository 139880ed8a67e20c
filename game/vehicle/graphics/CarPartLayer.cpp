/*
 * Sets one layer on a part and, by recursion, on its whole transform tree.
 */
#include "game/vehicle/graphics/CarPartLayer.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"

namespace
{
void SetLayer(Runtime::Transform& at, int layer)
{
    at.GetGameObject().SetLayer(layer);
    for (size_t i = 0; i < at.ChildCount(); ++i)
        SetLayer(at.GetChild(i), layer);
}
} // namespace

void PutOnCarLayer(Runtime::GameObject& part)
{
    const int layer = Runtime::LayerMask::NameToLayer("Car");
    // A negative number means the name is unknown and must not reach SetLayer.
    if (layer >= 0)
        SetLayer(part.GetTransform(), layer);
}
