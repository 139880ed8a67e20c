/*
 * Plays one pooled spark effect for each usable hit. Initialize fills the pool and subscribes to
 * the collision module; OnCollided then takes an effect, places it, scales its burst by the
 * impulse and starts a routine that hands it back after SparksLifetime. Hits without a contact
 * point, a pool or a collider transform are ignored.
 */
#include "game/vehicle/collisions/SparksOnCollisionModule.h"

#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"

using Hollowpine::Core::Architecture::ObjectPool;

void SparksOnCollisionModule::SetUp(SparksTemplate sparksPrefab, float maxForceToSpawnSparks)
{
    _sparksPrefab = std::move(sparksPrefab);
    _maxForceToSpawnSparks = maxForceToSpawnSparks;
}

void SparksOnCollisionModule::Initialize()
{
    Deinitialize();
    // The pool is built once and survives Deinitialize, so initializing again reuses its effects.
    if (_sparksPrefab && !_sparksPool)
    {
        _sparksPool = std::make_unique<ObjectPool<CollisionSparks>>(PoolSize, _sparksPrefab);
        _sparksPool->Preinstantiate();
    }
    ModulesController* controller = Controller();
    CarCollisionModule* collisions = controller ? controller->GetModule<CarCollisionModule>() : nullptr;
    _collisionModule = collisions;
    if (!collisions)
        return;
    _collided = collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision& collision)
                                                       { OnCollided(collision); });
}

void SparksOnCollisionModule::Deinitialize()
{
    // Stops new bursts only; return routines already started are left to run.
    _collided.Reset();
}

void SparksOnCollisionModule::OnDestroy()
{
    Deinitialize();
    if (_sparksPool)
        _sparksPool->Destroy();
}

void SparksOnCollisionModule::OnCollided(const Runtime::Collision& collision)
{
    const CarCollisionModule* collisions = _collisionModule.Get();
    if (collision.contactCount <= 0 || !_sparksPool || !collisions)
        return;
    const Runtime::Transform* collider = collisions->ColliderTransform();
    if (!collider)
        return;
    const Runtime::Vector3 p = collision.GetContact(0).point;
    const Runtime::Vector3 c = collider->Position();
    const CarInverseGimbal* gimbal = _gimbal.Get();
    const Runtime::Transform* gimbalTransform = gimbal ? gimbal->Gimbal() : nullptr;
    // Without a gimbal the collider's own position stands in, and the sparks appear at the raw
    // contact point.
    const Runtime::Vector3 g = gimbalTransform ? gimbalTransform->Position() : c;

    const Runtime::Vector3 right = collider->Right();
    const Runtime::Vector3 side = p.x - c.x > 0.0f ? right : right * -1.0f;
    // With the default maximum of 10000, an impulse of 2500 gives 0.25; Burst clamps anything
    // above 1.
    const float ratio = collision.impulse.Magnitude() / _maxForceToSpawnSparks;

    CollisionSparks& sparks = _sparksPool->Get();
    Runtime::Transform& transform = sparks.GetTransform();
    // Keeps the contact's offset from the collider but applies it to the gimbal: contact x 3,
    // collider x 2 and gimbal x 5 place the sparks at x 6.
    transform.SetPosition(p - c + g);
    transform.SetRotation(Runtime::Quaternion::FromToRotation(Runtime::Vector3::Up(), side));
    sparks.Burst(ratio);
    StartRoutine(ReturnToPool(Runtime::Ref<CollisionSparks>(sparks)));
}

// Takes the Ref by value, because the routine resumes long after OnCollided and its locals are
// gone.
Runtime::Routine SparksOnCollisionModule::ReturnToPool(Runtime::Ref<CollisionSparks> sparks)
{
    Runtime::Wait lifetime(SparksLifetime);
    co_await lifetime;
    if (_sparksPool)
        _sparksPool->Put(sparks.Get());
}
