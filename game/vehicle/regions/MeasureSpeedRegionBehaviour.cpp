/*
 * Reads a car's speed as it enters the region and hands it to the car's MeasureSpeedActivity if it
 * reaches the region's minimum.
 */
#include "game/vehicle/regions/MeasureSpeedRegionBehaviour.h"

#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/points/MeasureSpeedActivity.h"
#include "game/vehicle/regions/IRegionAffectable.h"

namespace Regions
{
void MeasureSpeedRegionBehaviour::Enter(IRegionAffectable& affectable)
{
    const ::ModulesController* modules = affectable.ModulesController();
    const MeasureSpeedRegion* region = Region();
    const ISpeedometer* speedometer = modules ? modules->GetModule<ISpeedometer>() : nullptr;
    if (!speedometer || !region)
        return;
    const float speed = speedometer->CurrentSpeed();
    // The minimum itself counts: with a minimum of 20, a speed of 20 is scored and 19.9 is not.
    if (speed < region->MinimalMeasuredSpeed)
        return;
    // A speedometer was found, so modules cannot be null here.
    const DrivingPointsModule* points = modules->GetModule<DrivingPointsModule>();
    if (auto activity = points ? points->GetActivityController<MeasureSpeedActivity>() : nullptr)
        activity->SpeedMeasured(speed);
}
} // namespace Regions
