#pragma once

#include "game/race/DriverData.h"

#include <memory>

// One row of a leaderboard: a driver, its place (from 1) and time, and whether it is the player.
struct LeaderboardEntryData
{
    std::shared_ptr<DriverData> Driver;
    int Position = 1;
    float Time = 0.0f; // seconds
    bool IsHighlighted = false;
};

enum class LeaderboardType : int32_t
{
    Race = 0,
    Week = 1,
    Overall = 2,
};
