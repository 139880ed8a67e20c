#pragma once

#include "game/vehicle/BaseModule.h"

// The speed cap after a mid-speed hit. SimpleCarControls reads UseSpeedLimit and SpeedLimit: while the
// limit is on, drag is referred to SpeedLimit instead of the car's maximum speed. What sets them (the
// collision reaction and its timer) comes with the collision modules.
class SpeedLimitOnCollisionModule : public BaseModule
{
public:
    bool UseSpeedLimit = false;
    // km/h.
    float SpeedLimit = 0.0f;
    // Seconds the limit outlasts the contact.
    float Duration = 1.0f;
    // Impact speeds in km/h that switch the limit on.
    float MinSpeed = 0.0f;
    float MaxSpeed = 100.0f;
};
