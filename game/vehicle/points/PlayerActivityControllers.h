#pragma once

#include "game/vehicle/points/DrivingPointsModule.h"

// The player car's activities: one controller of each kind, in the order of DrivingPointsActivity,
// each worth `pointsPerActivity` (the speed trap scores the measured speed instead).
DrivingPointsModule::ActivityControllerList CreatePlayerActivityControllers(int pointsPerActivity);
