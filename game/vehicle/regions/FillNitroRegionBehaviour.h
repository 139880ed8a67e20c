#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"
#include "game/vehicle/regions/FillNitroRegion.h"

#include <string>

namespace Regions
{
// A bottle: the car's nitro module claims it.
class FillNitroRegionBehaviour : public BaseRegionBehaviourOf<FillNitroRegion>
{
public:
    void Enter(IRegionAffectable& affectable) override;
    void SetRegion(BaseRegion& region) override;

    const std::string& Id() const { return _id; }

private:
    std::string _id;
};
} // namespace Regions
