#pragma once

#include "game/vehicle/regions/BaseRegion.h"

namespace Regions
{
// A speed strip: adds forward acceleration to a car while it is inside (and, in a race, a little
// after).
class MultiplySpeedRegion : public BaseRegion
{
public:
    MultiplySpeedRegion() = default;
    explicit MultiplySpeedRegion(float multiply) : Multiply(multiply) {}

    float Multiply = 1.0f;
};
} // namespace Regions
