#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"
#include "game/vehicle/regions/MeasureSpeedRegion.h"

namespace Regions
{
// A speed trap: a fast enough pass is scored by the car's MeasureSpeedActivity.
class MeasureSpeedRegionBehaviour : public BaseRegionBehaviourOf<MeasureSpeedRegion>
{
public:
    void Enter(IRegionAffectable& affectable) override;
};
} // namespace Regions
