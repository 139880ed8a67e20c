/*
 * Passes a car's entry into a nitro region on to that car's nitro module.
 */
#include "game/vehicle/regions/FillNitroRegionBehaviour.h"

#include "game/vehicle/ModulesController.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/regions/IRegionAffectable.h"
#include "game/vehicle/regions/MultiplySpeedRegionBehaviour.h"

namespace Regions
{
void FillNitroRegionBehaviour::SetRegion(BaseRegion& region)
{
    BaseRegionBehaviourOf::SetRegion(region);
    // RegionId is declared in MultiplySpeedRegionBehaviour.h, which is why that header is included
    // here.
    _id = RegionId(region);
}

void FillNitroRegionBehaviour::Enter(IRegionAffectable& affectable)
{
    const ::ModulesController* modules = affectable.ModulesController();
    // A car without modules or without a nitro module passes with no effect.
    if (CarNitroModule* nitro = modules ? modules->GetModule<CarNitroModule>() : nullptr)
        nitro->ClaimNitro();
}
} // namespace Regions
