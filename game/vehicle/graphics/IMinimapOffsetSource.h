#pragma once

#include "runtime/math/Vector2.h"

// What moves the minimap under the player's marker: the offset from the map's zero point to the car,
// (zero.x − car.x, zero.z − car.z) in world units.
class IMinimapOffsetSource
{
public:
    virtual ~IMinimapOffsetSource() = default;
    virtual Runtime::Vector2 MinimapOffset() const = 0;
};
