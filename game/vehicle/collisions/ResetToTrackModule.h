#pragma once

#include "game/race/CheckpointInfo.h"
#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/Collision.h"

#include "game/race/CarCheckpointsModule.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/collisions/CarCollisionModule.h"

// Watches a car that hit an obstacle: if it neither travels nor turns for a window while it stays in
// contact, it is stuck and is put back at the last reset point (the last checkpoint passed, or the
// spawn point before the first one).
class ResetToTrackModule : public BaseModule
{
public:
    void Initialize() override;
    void InitializeDependencies() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

    // Puts the car back at the reset point, at rest. Without a reset point it does nothing: the
    // unset pose is the world's origin with an invalid rotation.
    void ResetToTrack();

    bool HasResetPoint() const { return _hasResetPoint; }
    Runtime::Vector3 ResetPosition() const { return _resetPosition; }
    Runtime::Quaternion ResetRotation() const { return _resetRotation; }
    bool IsChecking() const { return _resetWatch.IsValid(); }

    // Editor values, set by the car template.
    void SetUp(float checkingDuration, float distanceToReset, float angleToReset);
    // The visible body snapped to the new pose after a reset.
    void SetGimbal(CarInverseGimbal& gimbal) { _gimbal = gimbal; }

private:
    void OnCheckpointReached(const CheckpointInfo& checkpoint);
    void OnCollided(const Runtime::Collision& collision);
    Runtime::Routine ResetWatch();

    float _checkingDuration = 1.0f;
    float _distanceToReset = 0.5f;
    float _angleToReset = 30.0f;
    Runtime::Ref<CarCheckpointsModule> _checkpointsModule;
    Runtime::Ref<CarCollisionModule> _collisionModule;
    Runtime::Ref<CarInverseGimbal> _gimbal;
    Runtime::Vector3 _resetPosition = Runtime::Vector3::Zero();
    Runtime::Quaternion _resetRotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool _hasResetPoint = false;
    Runtime::RoutineHandle _resetWatch;
    Runtime::ScopedSubscription _checkpointReached;
    Runtime::ScopedSubscription _collided;
};
