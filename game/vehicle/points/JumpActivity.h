#pragma once

#include "game/vehicle/points/BaseDrivingPointActivityController.h"

// Scores Points when a jump region at the end of its chain is reached in time.
class JumpActivity : public BaseDrivingPointActivityController
{
public:
    DrivingPointsActivity ActivityType() const override { return DrivingPointsActivity::Jump; }

    void JumpReached() { ActivityStart(static_cast<float>(Points())); }
};
