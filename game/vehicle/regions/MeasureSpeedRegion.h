#pragma once

#include "game/vehicle/regions/BaseRegion.h"

namespace Regions
{
// A speed trap: a car passing at least MinimalMeasuredSpeed (m/s) scores its speed as driving points.
class MeasureSpeedRegion : public BaseRegion
{
public:
    MeasureSpeedRegion() = default;
    explicit MeasureSpeedRegion(float minimalMeasuredSpeed) : MinimalMeasuredSpeed(minimalMeasuredSpeed) {}

    float MinimalMeasuredSpeed = 0.0f;
};
} // namespace Regions
