/*
 * Looks up the layer named "Car" and, if there is none, gives layer 8 that name.
 */
#include "content/support/CarLayer.h"

#include "runtime/core/LayerMask.h"

int CarLayer()
{
    constexpr int DefaultCarLayer = 8;
    int layer = Runtime::LayerMask::NameToLayer("Car");
    if (layer < 0 && Runtime::LayerMask::SetLayerName(DefaultCarLayer, "Car"))
        layer = DefaultCarLayer;
    // Still negative if the name was missing and layer 8 could not take it.
    return layer;
}
