#pragma once

#include "game/vehicle/points/BaseDrivingPointActivityController.h"

// Scores a passed speed trap by the speed itself rather than by Points.
class MeasureSpeedActivity : public BaseDrivingPointActivityController
{
public:
    DrivingPointsActivity ActivityType() const override { return DrivingPointsActivity::MeasureSpeed; }

    // Speed in m/s; reports speed / 3.6 truncated towards zero, so a slow pass still scores 0 and
    // keeps the combo going.
    void SpeedMeasured(float speed);
};
