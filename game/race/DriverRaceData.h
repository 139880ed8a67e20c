#pragma once

#include "game/race/DriverData.h"

#include <memory>

// A driver of the running race and the time it finished in (0 until it has).
struct DriverRaceData
{
    std::shared_ptr<DriverData> Driver;
    float Time = 0.0f; // seconds
};
