/*
 * Eases a value towards a target over successive calls, with the caller keeping velocity between
 * them.
 */
#include "runtime/math/Mathf.h"

namespace Runtime
{

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Padé-like approximation of exp(-x), good for the step sizes a frame uses.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Limiting the distance the spring sees limits its speed; target moves to match, so the true
    // one is saved above for the overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Do not overshoot.
    if ((originalTarget - current > 0.0f) == (result > originalTarget))
    {
        result = originalTarget;
        velocity = 0.0f;
    }
    return result;
}

} // namespace Runtime
