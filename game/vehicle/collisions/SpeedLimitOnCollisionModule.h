#pragma once

#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/physics/Collision.h"

#include "game/vehicle/collisions/CarCollisionModule.h"

// The speed cap after a mid-speed hit. SimpleCarControls reads UseSpeedLimit and SpeedLimit: while the
// limit is on, drag is referred to SpeedLimit instead of the car's maximum speed, which pulls the car
// towards 80 % of its impact speed for the contact and Duration after it.
class SpeedLimitOnCollisionModule : public BaseModule
{
public:
    bool UseSpeedLimit = false;
    // km/h.
    float SpeedLimit = 0.0f;
    // Seconds the limit outlasts the contact.
    float Duration = 1.0f;
    // Impact speeds in km/h that switch the limit on.
    float MinSpeed = 0.0f;
    float MaxSpeed = 100.0f;

    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

private:
    void OnCollisionEntered(const Runtime::Collision& collision);
    void OnCollisionExited(const Runtime::Collision& collision);
    Runtime::Routine LimitTimer(float duration);

    Runtime::Ref<CarCollisionModule> _collisionModule;
    Runtime::RoutineHandle _limitTimer;
    Runtime::ScopedSubscription _entered;
    Runtime::ScopedSubscription _exited;
};
