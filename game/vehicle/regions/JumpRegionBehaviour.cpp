/*
 * Awards the car's JumpActivity when the end link of a jump chain is entered in time.
 */
#include "game/vehicle/regions/JumpRegionBehaviour.h"

#include "game/vehicle/ModulesController.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/points/JumpActivity.h"
#include "game/vehicle/regions/IRegionAffectable.h"

namespace Regions
{
void JumpRegionBehaviour::Enter(IRegionAffectable& affectable)
{
    const ChainRegion* region = Region();
    // JumpRegion::Enter runs this before starting its own activation, so the check depends on the
    // previous link's flag, not this one's.
    if (!region || !region->EndReached())
        return;
    const ::ModulesController* modules = affectable.ModulesController();
    const DrivingPointsModule* points = modules ? modules->GetModule<DrivingPointsModule>() : nullptr;
    if (auto activity = points ? points->GetActivityController<JumpActivity>() : nullptr)
        activity->JumpReached();
}
} // namespace Regions
