/*
 * Turns a target and a measured value into a correction from the error, its sum over time and its
 * change since the last call, so each controlled value needs its own PID.
 */
#include "game/vehicle/PID.h"

#include "runtime/core/Time.h"

float PID::Update(float setPoint, float position)
{
    return Update(setPoint, position, Runtime::Time::DeltaTime());
}

float PID::Update(float setPoint, float position, float dt)
{
    const float error = setPoint - position;
    integral += error * dt;
    // A zero step (time scale 0) has no rate of change.
    const float derivative = dt > 0.0f ? (error - lastError) / dt : 0.0f;
    const float output = error * Power + integral * Intelligent + derivative * Damper;
    lastError = error;
    return output;
}
