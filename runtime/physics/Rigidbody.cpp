/*
 * Keeps a body's settings in a local description and hands it to the physics world through Apply.
 * Reads of velocity and pose ask the world while the body is in it, and fall back to stored values
 * or the Transform otherwise. Forces and torques go straight to the world and are dropped when the
 * body is outside it. MovePosition and MoveRotation only record a target pose for the physics
 * scene to use.
 */
#include "runtime/physics/Rigidbody.h"

#include "runtime/core/GameObject.h"
#include "runtime/physics/detail/PhysicsScene.h"

namespace Runtime
{
namespace
{

detail::ForceKind KindOf(ForceMode mode)
{
    switch (mode)
    {
    case ForceMode::Force:
        return detail::ForceKind::Force;
    case ForceMode::Acceleration:
        return detail::ForceKind::Acceleration;
    case ForceMode::Impulse:
        return detail::ForceKind::Impulse;
    case ForceMode::VelocityChange:
        return detail::ForceKind::VelocityChange;
    }
    // Reached only by a value outside the enumerators, which then acts as a plain force.
    return detail::ForceKind::Force;
}

} // namespace

Rigidbody::Rigidbody() : _scene(detail::PhysicsScene::Get()) {}

Rigidbody::~Rigidbody()
{
    _scene.Unregister(*this);
}

detail::PhysicsWorld& Rigidbody::World() const
{
    return _scene.World();
}

void Rigidbody::OnEnable()
{
    _scene.Register(*this);
}

void Rigidbody::OnDisable()
{
    _scene.Unregister(*this);
}

void Rigidbody::Apply()
{
    // Outside the world there is no body to update; the change stays in _desc.
    if (InWorld())
    {
        World().SetBodyDesc(_id, _desc);
    }
}

void Rigidbody::SetMass(float mass)
{
    // Keeps the mass above zero: 0 and -5 both become 1e-7. A NaN fails the comparison and gets
    // the same floor.
    _desc.mass = mass > 1e-7f ? mass : 1e-7f;
    Apply();
}

void Rigidbody::SetDrag(float drag)
{
    // Negative values and NaN become 0, meaning no damping.
    _desc.drag = drag > 0.0f ? drag : 0.0f;
    Apply();
}

void Rigidbody::SetAngularDrag(float drag)
{
    _desc.angularDrag = drag > 0.0f ? drag : 0.0f;
    Apply();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond)
{
    _desc.maxAngularVelocity = radiansPerSecond > 0.0f ? radiansPerSecond : 0.0f;
    Apply();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (_desc.isKinematic != kinematic)
    {
        _desc.isKinematic = kinematic;
        // Clears the stored velocities, so that outside the world Velocity() and AngularVelocity()
        // read zero after a switch.
        _velocity = _angularVelocity = Vector3::Zero();
        Apply();
    }
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    _desc.useGravity = useGravity;
    Apply();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    _desc.constraints = static_cast<uint32_t>(constraints);
    Apply();
}

bool Rigidbody::FreezeRotation() const
{
    const uint32_t rotation = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    // True only when all three rotation bits are set: FreezeRotationX alone gives 16 against a
    // mask of 112, so the result is false.
    return (_desc.constraints & rotation) == rotation;
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    const uint32_t rotation = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    // Touches the rotation bits only; position freezes set earlier stay in force.
    _desc.constraints = freeze ? (_desc.constraints | rotation) : (_desc.constraints & ~rotation);
    Apply();
}

Vector3 Rigidbody::CenterOfMass() const
{
    // Outside the world the centre comes from _desc, which ResetCenterOfMass leaves as it was.
    return InWorld() ? World().LocalCenterOfMass(_id) : _desc.centerOfMass;
}

void Rigidbody::SetCenterOfMass(Vector3 localCenter)
{
    _desc.automaticCenterOfMass = false;
    _desc.centerOfMass = localCenter;
    Apply();
}

void Rigidbody::ResetCenterOfMass()
{
    _desc.automaticCenterOfMass = true;
    Apply();
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    return InWorld() ? World().WorldCenterOfMass(_id) : GetTransform().TransformPoint(_desc.centerOfMass);
}

Vector3 Rigidbody::InertiaTensor() const
{
    return InWorld() ? World().InertiaTensor(_id) : Vector3::Zero();
}

Vector3 Rigidbody::Velocity() const
{
    return InWorld() ? World().Velocity(_id) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity)
{
    _velocity = velocity;
    if (InWorld())
    {
        World().SetVelocity(_id, velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const
{
    return InWorld() ? World().AngularVelocity(_id) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity)
{
    _angularVelocity = velocity;
    if (InWorld())
    {
        World().SetAngularVelocity(_id, velocity);
    }
}

Vector3 Rigidbody::Position() const
{
    return InWorld() ? World().BodyPose(_id).position : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const
{
    return InWorld() ? World().BodyPose(_id).rotation : GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vector3 position)
{
    // The Transform is written first, because PushPose receives only the body and no pose.
    GetTransform().SetPosition(position);
    _scene.PushPose(*this);
}

void Rigidbody::SetRotation(Quaternion rotation)
{
    GetTransform().SetRotation(rotation);
    _scene.PushPose(*this);
}

void Rigidbody::MovePosition(Vector3 position)
{
    // The first move starts from the current pose, so MovePosition alone keeps the rotation. While
    // _moved is set, later calls replace just their own half, so a position and a rotation combine
    // into one target.
    if (!_moved)
    {
        _moveTarget = {Position(), Rotation()};
        _moved = true;
    }
    _moveTarget.position = position;
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    if (!_moved)
    {
        _moveTarget = {Position(), Rotation()};
        _moved = true;
    }
    _moveTarget.rotation = rotation;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (InWorld())
    {
        World().AddForce(_id, force, KindOf(mode));
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode)
{
    // Turns the force from body axes to world axes: for a body rotated 180 degrees about y, (0, 0,
    // 1) becomes (0, 0, -1).
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (InWorld())
    {
        World().AddTorque(_id, torque, KindOf(mode));
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode)
{
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
{
    if (!InWorld())
    {
        return;
    }
    World().AddForce(_id, force, KindOf(mode));
    // Torque is the lever arm from the centre of mass crossed with the force. A force of (0, 10,
    // 0) applied 2 m along x from the centre gives (0, 0, 20); one applied at the centre gives
    // none.
    World().AddTorque(_id, Vector3::Cross(position - World().WorldCenterOfMass(_id), force), KindOf(mode));
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const
{
    // Outside the world the stored linear velocity is returned, without any share from rotation.
    return InWorld() ? World().PointVelocity(_id, worldPoint) : _velocity;
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const
{
    return GetPointVelocity(GetTransform().TransformPoint(localPoint));
}

} // namespace Runtime
