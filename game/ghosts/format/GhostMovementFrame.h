#pragma once

#include "runtime/math/Vector3.h"

// One pose sample of a recorded run.
struct GhostMovementFrame
{
    float Time = 0.0f;              // seconds of game time since the recording started
    Runtime::Vector3 Position;      // world position
    Runtime::Vector3 RotationEuler; // degrees, each in [0, 360), Euler order Z, X, Y
};
