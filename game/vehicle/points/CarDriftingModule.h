#pragma once

#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Rigidbody.h"

// Tells when the car drifts: its velocity points 30° or more away from its heading. Driving backwards
// and standing still count as drifting too.
class CarDriftingModule : public BaseModule
{
public:
    // Cosine of the smallest drift angle (30°).
    static constexpr float DriftDot = 0.866f;

    void Play() override;
    void Stop() override;

    bool InDrift() const { return _inDrift; }

    // Template wiring: the car's body and the object whose forward axis is the heading.
    void SetUp(Runtime::Rigidbody& rigidBody, Runtime::Transform& forward);

    // Raised once per change, with the new state.
    Runtime::Event<bool> OnDriftingChanged;

private:
    Runtime::Routine DetectionRoutine();

    Runtime::Ref<Runtime::Rigidbody> _rigidBody;
    Runtime::Ref<Runtime::Transform> _forward;
    Runtime::RoutineHandle _detectionHandle;
    bool _inDrift = false;
};
