#include "game/vehicle/collisions/CameraShakeOnCollisionModule.h"

#include "game/race/camera/CameraShake.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "runtime/math/Mathf.h"

void CameraShakeOnCollisionModule::SetUp(float maxVelocity, float shakeAmountMultiplier,
                                         Runtime::AnimationCurve shakeCurve)
{
    _maxVelocity = maxVelocity;
    _shakeAmountMultiplier = shakeAmountMultiplier;
    _shakeCurve = std::move(shakeCurve);
}

void CameraShakeOnCollisionModule::Initialize()
{
    Deinitialize();
    ModulesController* controller = Controller();
    CarCollisionModule* collisions = controller ? controller->GetModule<CarCollisionModule>() : nullptr;
    _collisionModule = collisions;
    if (!collisions)
        return;
    _collided = collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision& collision)
                                                       { OnCollided(collision); });
}

void CameraShakeOnCollisionModule::Deinitialize()
{
    _collided.Reset();
}

float CameraShakeOnCollisionModule::ShakeAmount(float impulse) const
{
    // No full-strength impulse set: every hit counts as full strength rather than dividing by zero.
    const float ratio = _maxVelocity > 0.0f ? Runtime::Mathf::Clamp01(impulse / _maxVelocity) : 1.0f;
    return _shakeCurve.Evaluate(ratio) * _shakeAmountMultiplier;
}

void CameraShakeOnCollisionModule::OnCollided(const Runtime::Collision& collision)
{
    // The camera rig is built after the car, so the scene's shaker is looked up when a hit comes.
    CameraShake* shaker = CameraShake::Instance();
    if (!shaker)
        return;
    shaker->Shake(ShakeAmount(collision.impulse.Magnitude()), ShakeDuration, nullptr);
}
