#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"
#include "game/vehicle/regions/TurnApexRegion.h"

namespace Regions
{
// The end of a turn-apex chain reached in time awards the car's TurnApexActivity.
class TurnApexRegionBehaviour : public BaseRegionBehaviourOf<TurnApexRegion>
{
public:
    void Enter(IRegionAffectable& affectable) override;
};
} // namespace Regions
