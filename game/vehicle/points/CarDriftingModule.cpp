/*
 * Compares the car's heading with its direction of travel once per frame between Play and Stop,
 * and raises an event when the answer changes. SetUp has to supply both objects; while either is
 * missing the loop idles and InDrift keeps its last value.
 */
#include "game/vehicle/points/CarDriftingModule.h"

#include "runtime/math/Vector3.h"

void CarDriftingModule::SetUp(Runtime::Rigidbody& rigidBody, Runtime::Transform& forward)
{
    _rigidBody = rigidBody;
    _forward = forward;
}

void CarDriftingModule::Play()
{
    StopRoutine(_detectionHandle);
    _detectionHandle = StartRoutine(DetectionRoutine());
}

void CarDriftingModule::Stop()
{
    StopRoutine(_detectionHandle);
    _detectionHandle = {};
}

Runtime::Routine CarDriftingModule::DetectionRoutine()
{
    for (;;)
    {
        Runtime::Rigidbody* body = _rigidBody.Get();
        Runtime::Transform* forward = _forward.Get();
        if (body && forward)
        {
            // A velocity of 1e-5 m/s or less normalises to zero, so a car at rest is "drifting".
            const float d = Runtime::Vector3::Dot(forward->Forward(), body->Velocity().Normalized());
            // At 45° the dot product is about 0.71, a drift; at 20° it is about 0.94, no drift.
            const bool inDrift = d <= DriftDot;
            if (inDrift != _inDrift)
            {
                _inDrift = inDrift;
                OnDriftingChanged.Raise(inDrift);
            }
        }
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
    }
}
