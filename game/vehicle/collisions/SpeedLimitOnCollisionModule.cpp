#include "game/vehicle/collisions/SpeedLimitOnCollisionModule.h"

#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"

namespace
{
constexpr float MsToKmh = 3.6f;
constexpr float LimitOfImpactSpeed = 0.8f;
} // namespace

void SpeedLimitOnCollisionModule::Initialize()
{
    Deinitialize();
    ModulesController* controller = Controller();
    CarCollisionModule* collisions = controller ? controller->GetModule<CarCollisionModule>() : nullptr;
    _collisionModule = collisions;
    if (!collisions)
        return;
    _entered = collisions->OnCollisionEntered.SubscribeScoped([this](const Runtime::Collision& collision)
                                                              { OnCollisionEntered(collision); });
    _exited = collisions->OnCollisionExited.SubscribeScoped([this](const Runtime::Collision& collision)
                                                            { OnCollisionExited(collision); });
}

void SpeedLimitOnCollisionModule::Deinitialize()
{
    _entered.Reset();
    _exited.Reset();
}

void SpeedLimitOnCollisionModule::OnCollisionEntered(const Runtime::Collision& collision)
{
    // Contacts are reported after the step, when the hit has already slowed the car: the impact
    // speed is the closing speed the bodies met with, not the speedometer's reading now.
    const float speed = collision.relativeVelocity.Magnitude() * MsToKmh;
    // Taken on every hit: a fast hit leaves the switch alone but still moves the reference.
    SpeedLimit = LimitOfImpactSpeed * speed;
    if (speed < MinSpeed || speed > MaxSpeed)
        return;
    if (_limitTimer.IsValid())
    {
        StopRoutine(_limitTimer);
        _limitTimer = {};
    }
    UseSpeedLimit = true;
}

void SpeedLimitOnCollisionModule::OnCollisionExited(const Runtime::Collision&)
{
    if (!UseSpeedLimit)
        return;
    // A second contact ending while the first timer runs restarts the after-time.
    if (_limitTimer.IsValid())
        StopRoutine(_limitTimer);
    _limitTimer = StartRoutine(LimitTimer(Duration));
}

Runtime::Routine SpeedLimitOnCollisionModule::LimitTimer(float duration)
{
    co_await Runtime::Wait(duration);
    _limitTimer = {};
    UseSpeedLimit = false;
}
