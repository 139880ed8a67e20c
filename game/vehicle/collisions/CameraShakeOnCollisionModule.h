#pragma once

#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/physics/Collision.h"

#include "game/vehicle/collisions/CarCollisionModule.h"

// Shakes the race camera on every hit, harder for a stronger impulse.
class CameraShakeOnCollisionModule : public BaseModule
{
public:
    static constexpr float ShakeDuration = 0.35f;

    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

    // The shake a hit of this impulse magnitude asks for.
    float ShakeAmount(float impulse) const;

    // Editor values, set by the car template: the impulse (N·s) that counts as full strength, the
    // amount at full strength and the response curve over 0..1.
    void SetUp(float maxVelocity, float shakeAmountMultiplier, Runtime::AnimationCurve shakeCurve);

private:
    void OnCollided(const Runtime::Collision& collision);

    float _maxVelocity = 0.0f;
    float _shakeAmountMultiplier = 0.0f;
    Runtime::AnimationCurve _shakeCurve;
    Runtime::Ref<CarCollisionModule> _collisionModule;
    Runtime::ScopedSubscription _collided;
};
