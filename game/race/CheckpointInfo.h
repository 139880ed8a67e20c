#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

// One passed checkpoint, as the car's modules see it (reset point, driving points, lap title).
struct CheckpointInfo
{
    Runtime::Vector3 Position;
    Runtime::Quaternion Rotation;
    bool IsResetPoint = false;
    bool GiveDrivingPoint = false;
    bool IsFinish = false;
};
