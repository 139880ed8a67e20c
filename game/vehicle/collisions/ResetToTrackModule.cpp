/*
 * Decides when a car that hit something is stuck, and moves it to the stored reset pose.
 * Checkpoint events keep that pose current, while the first hit starts a single watch routine that
 * compares the car's pose at both ends of a time window. The watch ends in a reset, ends quietly
 * once the car has moved and lost contact, or measures another window. Initialize has to run
 * before InitializeDependencies, which uses the checkpoint module found there.
 */
#include "game/vehicle/collisions/ResetToTrackModule.h"

#include "game/race/CarCheckpointsModule.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Rigidbody.h"

#include <cmath>

namespace
{
// Above the checkpoint's road-level pose, so the car drops onto its wheels.
const Runtime::Vector3 ResetLift{0.0f, 1.0f, 0.0f};
} // namespace

void ResetToTrackModule::SetUp(float checkingDuration, float distanceToReset, float angleToReset)
{
    _checkingDuration = checkingDuration;
    _distanceToReset = distanceToReset;
    _angleToReset = angleToReset;
}

void ResetToTrackModule::Initialize()
{
    Deinitialize();
    ModulesController* controller = Controller();
    if (!controller)
        return;
    CarCheckpointsModule* checkpoints = controller->GetModule<CarCheckpointsModule>();
    CarCollisionModule* collisions = controller->GetModule<CarCollisionModule>();
    _checkpointsModule = checkpoints;
    _collisionModule = collisions;
    if (checkpoints)
        _checkpointReached = checkpoints->OnCheckpointReached.SubscribeScoped(
            [this](const CheckpointInfo& checkpoint) { OnCheckpointReached(checkpoint); });
    if (collisions)
        _collided = collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision& collision)
                                                           { OnCollided(collision); });
}

// Seeds the reset pose from the current checkpoint, so a car that gets stuck before any checkpoint
// event has somewhere to go, provided that checkpoint is a reset point.
void ResetToTrackModule::InitializeDependencies()
{
    // The race assembly starts the checkpoint module at the spawn point.
    if (const CarCheckpointsModule* checkpoints = _checkpointsModule.Get())
        OnCheckpointReached(checkpoints->CurrentCheckpoint());
}

void ResetToTrackModule::Deinitialize()
{
    _checkpointReached.Reset();
    _collided.Reset();
    // A watch left running would go on to move the car after shutdown.
    if (_resetWatch.IsValid())
    {
        StopRoutine(_resetWatch);
        _resetWatch = {};
    }
}

void ResetToTrackModule::OnCheckpointReached(const CheckpointInfo& checkpoint)
{
    // Other checkpoints leave the earlier reset pose in force.
    if (!checkpoint.IsResetPoint)
        return;
    _resetPosition = checkpoint.Position + ResetLift;
    _resetRotation = checkpoint.Rotation;
    _hasResetPoint = true;
}

void ResetToTrackModule::OnCollided(const Runtime::Collision&)
{
    // Further hits during a watch neither restart its window nor add a second routine.
    if (_resetWatch.IsValid())
        return;
    _resetWatch = StartRoutine(ResetWatch());
}

Runtime::Routine ResetToTrackModule::ResetWatch()
{
    Runtime::Transform& root = GetTransform();
    while (true)
    {
        const Runtime::Vector3 start = root.Position();
        const float startHeading = root.LocalEulerAngles().y;
        Runtime::Wait window(_checkingDuration);
        co_await window;
        const Runtime::Vector3 end = root.Position();
        // Height is left out, so a car bouncing or dropping on the spot still counts as not
        // travelling.
        const float dx = end.x - start.x;
        const float dz = end.z - start.z;
        const float travelled = std::sqrt(dx * dx + dz * dz);
        // Raw angles: a turn across 0° reads as a large change and does not count as stuck.
        const float turned = std::fabs(root.LocalEulerAngles().y - startHeading);
        // Both limits are inclusive and both must hold. With the defaults, 0.3 travelled and 10
        // degrees turned leads to a reset, while 0.3 and 40 degrees does not. Contact is not asked
        // about here, only after this test fails.
        if (travelled <= _distanceToReset && turned <= _angleToReset)
        {
            // Cleared while the routine still runs, so IsChecking is already false during the
            // reset and a later hit can start a new watch.
            _resetWatch = {};
            ResetToTrack();
            co_return;
        }
        // While contact lasts, the next window measures from the car's new pose, so movement does
        // not add up across windows.
        const CarCollisionModule* collisions = _collisionModule.Get();
        if (!collisions || !collisions->InCollision())
            break;
    }
    _resetWatch = {};
}

void ResetToTrackModule::ResetToTrack()
{
    if (!_hasResetPoint)
        return;
    Runtime::Transform& root = GetTransform();
    root.SetPosition(_resetPosition);
    root.SetRotation(_resetRotation);
    if (Runtime::Rigidbody* body = GetGameObject().GetComponent<Runtime::Rigidbody>())
    {
        // Without this the car would carry its old motion into the new pose.
        body->SetVelocity(Runtime::Vector3::Zero());
        body->SetAngularVelocity(Runtime::Vector3::Zero());
    }
    // The graphics module snaps the visible body to the new pose; a car without one snaps its gimbal.
    if (CarGraphicsModule* graphics = Controller() ? Controller()->GetModule<CarGraphicsModule>() : nullptr)
        graphics->ResetPositionAndRotation();
    else if (CarInverseGimbal* gimbal = _gimbal.Get())
        gimbal->ApplySourceValues();
}
