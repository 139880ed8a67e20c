/*
 * Builds the set of scoring controllers that a player's DrivingPointsModule takes before
 * Initialize. Each call creates new controllers, so cars share no activity state.
 */
#include "game/vehicle/points/PlayerActivityControllers.h"

#include "game/vehicle/points/DriftingActivity.h"
#include "game/vehicle/points/JumpActivity.h"
#include "game/vehicle/points/MeasureSpeedActivity.h"
#include "game/vehicle/points/ReachCheckpointActivity.h"
#include "game/vehicle/points/TurnApexActivity.h"
#include "game/vehicle/points/UseNitroActivity.h"

DrivingPointsModule::ActivityControllerList CreatePlayerActivityControllers(int pointsPerActivity)
{
    // GetActivityController finds a controller by its type and returns the first match, so a
    // second one of the same type would never be found.
    DrivingPointsModule::ActivityControllerList controllers = {
        std::make_shared<ReachCheckpointActivity>(), std::make_shared<UseNitroActivity>(),
        std::make_shared<TurnApexActivity>(),        std::make_shared<MeasureSpeedActivity>(),
        std::make_shared<DriftingActivity>(),        std::make_shared<JumpActivity>(),
    };
    for (const auto& controller : controllers)
        controller->SetPoints(pointsPerActivity);
    return controllers;
}
