/*
 * Runs the base speed measurement, then raises an event if the car's speedometer reads at least
 * the required speed.
 */
#include "game/vehicle/regions/SimpleActionMeasureSpeedRegion.h"

#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/regions/IRegionAffectable.h"

namespace Regions
{
void SimpleActionMeasureSpeedRegion::Enter(IRegionAffectable& affectable)
{
    MeasureSpeedRegion::Enter(affectable);
    const ::ModulesController* modules = affectable.ModulesController();
    const ISpeedometer* speedometer = modules ? modules->GetModule<ISpeedometer>() : nullptr;
    // A car without a controller or speedometer raises nothing; a speed exactly equal to the limit
    // counts.
    if (speedometer && speedometer->CurrentSpeed() >= _requiredSpeed)
        OnRequiredSpeedDetected.Raise();
}
} // namespace Regions
