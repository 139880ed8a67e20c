#pragma once

#include "game/vehicle/PID.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Rigidbody.h"

// One suspension point of the car: its forward axis faces the ground. Every physics step it holds the
// body at _suspensionDistance above what its ray hits, pushing up below that height and pulling down
// within _hookDistance above it. A miss, or a hit on an "Obstacle", leaves the body and the PID alone.
class SuspensionWheel : public Runtime::Component
{
public:
    void Awake() override;
    void FixedUpdate() override;

    void SetSuspensionActive(bool state) { _suspensionActive = state; }
    bool SuspensionActive() const { return _suspensionActive; }
    void Initialize(int suspensionCount);
    void Deinitialize();

    // Editor values.
    void SetPID(const PID& pid) { _pidController = pid; }
    const PID& GetPID() const { return _pidController; }
    void SetRigidbody(Runtime::Rigidbody& rigidbody) { _rigidbody = rigidbody; }
    float SuspensionDistance() const { return _suspensionDistance; }
    void SetSuspensionDistance(float value) { _suspensionDistance = value; }
    float HookDistance() const { return _hookDistance; }
    void SetHookDistance(float value) { _hookDistance = value; }

private:
    PID _pidController;
    Runtime::Ref<Runtime::Rigidbody> _rigidbody;
    float _suspensionDistance = 0.5f;
    float _hookDistance = 0.5f;
    bool _suspensionActive = false;
};
