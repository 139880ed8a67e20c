#pragma once

#include "game/core/architecture/ObjectPool.h"
#include "game/vehicle/BaseModule.h"
#include "game/vehicle/collisions/CollisionSparks.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/physics/Collision.h"

#include <memory>

#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/collisions/CarCollisionModule.h"

// Bursts sparks where the car touched an obstacle, carried over from the physical collider to the
// visible body, from a pool of spark effects filled when the module starts.
class SparksOnCollisionModule : public BaseModule
{
public:
    static constexpr int PoolSize = 20;
    static constexpr float SparksLifetime = 0.5f;

    using SparksTemplate = Hollowpine::Core::Architecture::ObjectTemplateRef<CollisionSparks>;

    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override;

    // Editor values, set by the car template.
    void SetUp(SparksTemplate sparksPrefab, float maxForceToSpawnSparks);
    // The visible body whose gimbal the sparks are placed against.
    void SetGimbal(CarInverseGimbal& gimbal) { _gimbal = gimbal; }

    const Hollowpine::Core::Architecture::ObjectPool<CollisionSparks>* Pool() const
    {
        return _sparksPool.get();
    }

private:
    void OnCollided(const Runtime::Collision& collision);
    Runtime::Routine ReturnToPool(Runtime::Ref<CollisionSparks> sparks);

    SparksTemplate _sparksPrefab;
    float _maxForceToSpawnSparks = 10000.0f;
    Runtime::Ref<CarCollisionModule> _collisionModule;
    Runtime::Ref<CarInverseGimbal> _gimbal;
    std::unique_ptr<Hollowpine::Core::Architecture::ObjectPool<CollisionSparks>> _sparksPool;
    Runtime::ScopedSubscription _collided;
};
