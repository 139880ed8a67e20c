/*
 * Reads speed as the length of the body's velocity vector, or 0 while no body is set.
 */
#include "game/vehicle/Speedometer.h"

#include "runtime/core/GameObject.h"

void Speedometer::Awake()
{
    if (!_rigidbody)
        _rigidbody = GetComponentInParent<Runtime::Rigidbody>();
}

float Speedometer::CurrentSpeed() const
{
    const Runtime::Rigidbody* body = _rigidbody.Get();
    return body ? body->Velocity().Magnitude() : 0.0f;
}
