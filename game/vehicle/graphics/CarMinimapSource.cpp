/*
 * Computes zero point minus car on the world's x and z axes, ignoring height.
 */
#include "game/vehicle/graphics/CarMinimapSource.h"

Runtime::Vector2 CarMinimapSource::MinimapOffset() const
{
    const Runtime::Vector3 zero =
        WorldMinimapZeroPoint ? WorldMinimapZeroPoint->Position() : Runtime::Vector3::Zero();
    const Runtime::Vector3 car = GetTransform().Position();
    return Runtime::Vector2(zero.x - car.x, zero.z - car.z);
}
