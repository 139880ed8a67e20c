#pragma once

#include "game/vehicle/points/BaseDrivingPointActivityController.h"

// Scores Points when a turn-apex region at the end of its chain is reached in time.
class TurnApexActivity : public BaseDrivingPointActivityController
{
public:
    DrivingPointsActivity ActivityType() const override { return DrivingPointsActivity::TurnApex; }

    void TurnApexReached() { ActivityStart(static_cast<float>(Points())); }
};
