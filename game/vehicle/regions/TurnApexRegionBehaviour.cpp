/*
 * Reports a reached turn apex to the entering car's points activity, but only when the region says
 * that its chain's end was reached.
 */
#include "game/vehicle/regions/TurnApexRegionBehaviour.h"

#include "game/vehicle/ModulesController.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/points/TurnApexActivity.h"
#include "game/vehicle/regions/IRegionAffectable.h"

namespace Regions
{
void TurnApexRegionBehaviour::Enter(IRegionAffectable& affectable)
{
    const ChainRegion* region = Region();
    if (!region || !region->EndReached())
        return;
    const ::ModulesController* modules = affectable.ModulesController();
    const DrivingPointsModule* points = modules ? modules->GetModule<DrivingPointsModule>() : nullptr;
    // Each lookup may yield null, so a car lacking the controller, points module or activity is
    // passed over silently.
    if (auto activity = points ? points->GetActivityController<TurnApexActivity>() : nullptr)
        activity->TurnApexReached();
}
} // namespace Regions
