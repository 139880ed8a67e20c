#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/detail/PhysicsWorld.h"

namespace Runtime
{

class Rigidbody;

namespace detail
{
class PhysicsScene;
}

// Base of the collider components. An enabled collider on an active object is in the physics world:
// as part of the nearest Rigidbody on its object or above it, or as a static collider otherwise. A
// trigger reports overlaps (OnTriggerEnter/Exit) instead of colliding. Its layer is its object's.
class Collider : public Component
{
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    // Friction 0..1 and bounciness 0..1; a contact uses the average of both sides.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider is part of, or null for a static collider (or one not in the world).
    Rigidbody* AttachedRigidbody() const { return _body; }
    bool InWorld() const { return _id != detail::PhysicsWorld::None; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // The shape in the object's own space; the physics scene adds layer, scale and material.
    virtual detail::ColliderDesc DescribeShape() const = 0;
    // Puts the collider back into the world after a change of shape.
    void Refresh();

private:
    friend class detail::PhysicsScene;

    bool _isTrigger = false;
    Vector3 _center;
    float _friction = 0.6f;
    float _bounciness = 0.0f;

    // Between OnEnable and OnDisable: the collider belongs in the world (if its shape is valid).
    bool _wanted = false;
    detail::PhysicsWorld::Id _id = detail::PhysicsWorld::None;
    // A static collider that was disabled keeps its world record here, ready to come back.
    detail::PhysicsWorld::Id _parked = detail::PhysicsWorld::None;
    Rigidbody* _body = nullptr;
    detail::Pose _pose;
    Vector3 _scale = Vector3::One();
    int _layer = 0;
};

} // namespace Runtime
