#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/ForceMode.h"
#include "runtime/physics/RigidbodyConstraints.h"
#include "runtime/physics/detail/PhysicsWorld.h"

#include <vector>

namespace Runtime
{

class Collider;

namespace detail
{
class PhysicsScene;
}

// Puts its object under the physics simulation. Colliders on the object and its children (down to
// the next Rigidbody) make up its shape. A dynamic body writes its pose back to the Transform after
// every step; a kinematic one follows its Transform (or MovePosition/MoveRotation) and pushes dynamic
// bodies without being pushed. Moving the Transform of a body teleports it. Bodies never sleep.
class Rigidbody final : public Component
{
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _desc.mass; }
    void SetMass(float mass);
    // Linear and angular damping: each step velocity is divided by (1 + drag × dt).
    float Drag() const { return _desc.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _desc.angularDrag; }
    void SetAngularDrag(float drag);
    // rad/s; 7 by default.
    float MaxAngularVelocity() const { return _desc.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool IsKinematic() const { return _desc.isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _desc.useGravity; }
    void SetUseGravity(bool useGravity);
    RigidbodyConstraints Constraints() const { return static_cast<RigidbodyConstraints>(_desc.constraints); }
    void SetConstraints(RigidbodyConstraints constraints);
    bool FreezeRotation() const;
    void SetFreezeRotation(bool freeze);

    // In the object's local frame. Computed from the colliders until set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 localCenter);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Diagonal inertia about the centre of mass, from the colliders' bounds (kg·m²).
    Vector3 InertiaTensor() const;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // rad/s, world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports the body and its Transform.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    // For kinematic bodies: reach this pose over the next step, pushing what is in the way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Forces act at the next physics step (velocity reads do not change until then). Ignored on
    // kinematic bodies and bodies not in the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    // In the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Also turns the body: the torque of the force about the centre of mass, in the same mode.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool InWorld() const { return _id != detail::PhysicsWorld::None; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;

    void Apply();
    detail::PhysicsWorld& World() const;

    // The physics scene of the engine the body was made in, found once: forces and queries are
    // called many times a step.
    detail::PhysicsScene& _scene;
    detail::BodyDesc _desc;
    // Kept while out of the world and handed over on entering it.
    Vector3 _velocity;
    Vector3 _angularVelocity;

    detail::PhysicsWorld::Id _id = detail::PhysicsWorld::None;
    detail::Pose _pose;
    bool _moved = false;
    detail::Pose _moveTarget;
    std::vector<Collider*> _colliders;
};

} // namespace Runtime
