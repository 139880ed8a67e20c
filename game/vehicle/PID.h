#pragma once

// A PID controller over one value. The state (integral, last error) is never reset by the
// controller itself.
struct PID
{
    float Power = 0.0f;       // proportional gain
    float Intelligent = 0.0f; // integral gain
    float Damper = 0.0f;      // derivative gain
    float integral = 0.0f;
    float lastError = 0.0f;

    // dt is the frame's time step (the fixed step during physics).
    float Update(float setPoint, float position);
    float Update(float setPoint, float position, float dt);
};
