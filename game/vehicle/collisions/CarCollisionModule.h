#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Collision.h"

// The car's side of its CollisionDetector: republishes its contacts to the other car modules (speed
// limit, sparks, camera shake, reset to track, nitro, driving points, haptics, sound).
class CarCollisionModule : public BaseModule
{
public:
    Runtime::Event<const Runtime::Collision&> OnCollided;
    Runtime::Event<const Runtime::Collision&> OnCollisionEntered;
    Runtime::Event<const Runtime::Collision&> OnCollisionExited;

    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

    bool InCollision() const;
    Runtime::Transform* ColliderTransform() const { return _colliderTransform.Get(); }

    // Editor values, set by the car template.
    void SetDetector(CollisionDetector& detector) { _detector = detector; }
    void SetColliderTransform(Runtime::Transform& colliderTransform)
    {
        _colliderTransform = colliderTransform;
    }

private:
    Runtime::Ref<CollisionDetector> _detector;
    Runtime::Ref<Runtime::Transform> _colliderTransform;
    Runtime::ScopedSubscription _entered;
    Runtime::ScopedSubscription _exited;
};
