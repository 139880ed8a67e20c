#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"
#include "game/vehicle/regions/JumpRegion.h"

namespace Regions
{
// The end of a jump chain reached in time awards the car's JumpActivity.
class JumpRegionBehaviour : public BaseRegionBehaviourOf<JumpRegion>
{
public:
    void Enter(IRegionAffectable& affectable) override;
};
} // namespace Regions
