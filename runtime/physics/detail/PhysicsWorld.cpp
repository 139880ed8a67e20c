/*
 * Keeps records of bodies and colliders and mirrors changes to them into Bullet. A call finds its
 * record by id, edits it, then updates or rebuilds the Bullet object; an unknown id does nothing
 * or yields a default value. Solid non-mesh colliders of a body merge into its compound, while
 * triggers, meshes and colliders of no body stand as objects of their own. Forces and kinematic
 * moves wait in the records for Step, which advances Bullet once and then gathers contacts.
 */
#include "runtime/physics/detail/BulletAllocator.h"
#include "runtime/physics/detail/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

namespace Runtime::detail
{

// The comma operator installs the allocator before Impl is built, so Bullet memory taken by Impl
// already goes through it.
PhysicsWorld::PhysicsWorld() : _impl((InstallBulletAllocator(), std::make_unique<Impl>()))
{
    // Copying is deleted, so this address holds for the world's life. _events is destroyed before
    // _impl, so Impl's teardown must not touch it.
    _impl->events = &_events;
    // Process-wide Bullet hooks; ours read only the shapes and objects they are handed, so one
    // setting serves every world. Friction and bounciness combine by their average.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    _events.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity)
{
    _impl->gravity = gravity;
    _impl->world->setGravity(ToBt(gravity));
    // Bullet's setGravity also writes to the bodies it holds, so each body's own gravity is
    // applied after it, not before.
    for (auto& b : _impl->bodies)
    {
        _impl->ApplyGravity(*b);
    }
}

Vector3 PhysicsWorld::Gravity() const
{
    return _impl->gravity;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide)
{
    // Layers wrap into 0..31 (32 becomes 0, -1 becomes 31), which keeps shifts and row indices in
    // range.
    a &= 31;
    b &= 31;
    if (LayersCollide(a, b) == collide)
    {
        return;
    }
    auto& m = _impl->matrix;
    // Both rows change so the matrix stays symmetric. Switching off layers 3 and 5 clears bit 5
    // (0x20) in m[3] and bit 3 (0x08) in m[5].
    m[a] = collide ? (m[a] | (1u << b)) : (m[a] & ~(1u << b));
    m[b] = collide ? (m[b] | (1u << a)) : (m[b] & ~(1u << a));
    // Bodies cache their mask; existing broadphase pairs must be filtered again.
    for (auto& body : _impl->bodies)
    {
        _impl->RebuildBody(*body);
    }
    for (auto& c : _impl->colliders)
    {
        if (c->object)
        {
            _impl->world->refreshBroadphaseProxy(c->object.get());
        }
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const
{
    return _impl->LayersCollide(a, b);
}

PhysicsWorld::Id PhysicsWorld::AddBody(void* owner, const BodyDesc& desc, const Pose& pose)
{
    auto rec = std::make_unique<BodyRec>();
    BodyRec& b = *rec;
    b.id = _impl->nextId++;
    b.owner = owner;
    b.desc = desc;
    b.compound = std::make_unique<btCompoundShape>();
    // Bullet treats zero mass as static, so the mass is kept above zero. With no motion state,
    // poses are read from and written to the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(desc.mass, 1e-7f), nullptr, b.compound.get());
    info.m_startWorldTransform = ToBt(pose);
    b.body = std::make_unique<btRigidBody>(info);
    // The record lives on the heap, so this pointer survives growth of the bodies vector.
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyTag);
    // Bullet lets a body fall asleep only below these speeds; at zero no speed qualifies, so
    // bodies stay awake.
    b.body->setSleepingThresholds(0.0f, 0.0f);
    _impl->world->addRigidBody(b.body.get());
    _impl->bodyById[b.id] = &b;
    _impl->bodies.push_back(std::move(rec));
    _impl->RebuildBody(b);
    return b.id;
}

void PhysicsWorld::RemoveBody(Id id)
{
    BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return;
    }
    // Taken while the body still exists, as its colliders are placed from it: an unrotated body at
    // (10, 0, 0) and a local pose of (0, 2, 0) give (10, 2, 0).
    const btTransform owner = b->OwnerTransform();
    // Colliders left on a removed body stay in the world as static ones where they stand.
    for (ColliderRec* c : b->parts)
    {
        c->solidPart = false;
        c->body = nullptr;
        _impl->BreakPairs(*c);
        _impl->AddStandalone(*c, owner * ToBt(c->localPose));
    }
    for (ColliderRec* c : b->followers)
    {
        _impl->RemoveStandalone(*c);
        c->body = nullptr;
        _impl->BreakPairs(*c);
        _impl->AddStandalone(*c, owner * ToBt(c->localPose));
    }
    // Bullet holds a raw pointer to the body, so it must leave the world before erasing the record
    // destroys it.
    _impl->world->removeRigidBody(b->body.get());
    _impl->bodyById.erase(id);
    auto& bodies = _impl->bodies;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](const auto& r) { return r.get() == b; }));
}

void PhysicsWorld::SetBodyDesc(Id id, const BodyDesc& desc)
{
    BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return;
    }
    const BodyDesc old = b->desc;
    b->desc = desc;
    // A change in one of these rebuilds the body. Drag and maxAngularVelocity are only stored in
    // the record here.
    const bool structural = old.isKinematic != desc.isKinematic || old.mass != desc.mass ||
                            old.automaticCenterOfMass != desc.automaticCenterOfMass ||
                            !(old.centerOfMass == desc.centerOfMass) || old.constraints != desc.constraints;
    if (structural)
    {
        // Read before the rebuild, and restored only if the body was dynamic and stays so.
        const Vector3 v = Velocity(id);
        const Vector3 w = AngularVelocity(id);
        _impl->RebuildBody(*b);
        if (!desc.isKinematic && !old.isKinematic)
        {
            // The factors work per axis: a linear factor of (1, 0, 1) turns (2, 3, 4) into (2, 0,
            // 4), so a frozen axis gains no speed.
            b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
            b->body->setAngularVelocity(ToBt(w) * b->body->getAngularFactor());
        }
    }
    if (old.useGravity != desc.useGravity)
    {
        _impl->ApplyGravity(*b);
    }
}

void PhysicsWorld::SetBodyPose(Id id, const Pose& pose)
{
    BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return;
    }
    // The centre of mass turns with the owner: a pose at (0, 5, 0) rotated 90 degrees about z,
    // with com (1, 0, 0), puts the centre at (0, 6, 0).
    const btTransform centre = ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
    b->body->setWorldTransform(centre);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // both jump together.
    b->body->setInterpolationWorldTransform(centre);
    b->hasMoveTarget = false;
    _impl->world->updateSingleAabb(b->body.get());
    _impl->PlaceFollowers(*b);
}

// A dynamic body is teleported at once. Any other only records a target for its centre of mass,
// and a second call before the step replaces the first.
void PhysicsWorld::MoveBody(Id id, const Pose& pose)
{
    BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return;
    }
    if (b->Dynamic())
    {
        SetBodyPose(id, pose);
        return;
    }
    b->moveTarget = ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
    b->hasMoveTarget = true;
}

Pose PhysicsWorld::BodyPose(Id id) const
{
    const BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return {};
    }
    Pose pose = FromBt(b->OwnerTransform());
    // A pending move is reported as if already reached, so reading back after MoveBody gives the
    // requested pose. Shifting by -com undoes the shift made there.
    if (b->hasMoveTarget)
    {
        pose = FromBt(b->moveTarget * btTransform(btQuaternion::getIdentity(), ToBt(-b->com)));
    }
    return pose;
}

Vector3 PhysicsWorld::Velocity(Id id) const
{
    const BodyRec* b = _impl->Body(id);
    return b != nullptr ? FromBt(b->body->getLinearVelocity()) : Vector3::Zero();
}

void PhysicsWorld::SetVelocity(Id id, Vector3 velocity)
{
    if (BodyRec* b = _impl->Body(id); b != nullptr && b->Dynamic())
    {
        b->body->setLinearVelocity(ToBt(velocity) * b->body->getLinearFactor());
    }
}

Vector3 PhysicsWorld::AngularVelocity(Id id) const
{
    const BodyRec* b = _impl->Body(id);
    return b != nullptr ? FromBt(b->body->getAngularVelocity()) : Vector3::Zero();
}

void PhysicsWorld::SetAngularVelocity(Id id, Vector3 velocity)
{
    if (BodyRec* b = _impl->Body(id); b != nullptr && b->Dynamic())
    {
        const float speed = velocity.Magnitude();
        // Shortens the vector but keeps its direction: speed 14 with a limit of 7 is scaled by
        // 0.5. The second test keeps a negative limit from causing a division by zero.
        if (speed > b->desc.maxAngularVelocity && speed > 0.0f)
        {
            velocity = velocity * (b->desc.maxAngularVelocity / speed);
        }
        b->body->setAngularVelocity(ToBt(velocity) * b->body->getAngularFactor());
    }
}

Vector3 PhysicsWorld::WorldCenterOfMass(Id id) const
{
    const BodyRec* b = _impl->Body(id);
    return b != nullptr ? FromBt(b->body->getWorldTransform().getOrigin()) : Vector3::Zero();
}

Vector3 PhysicsWorld::LocalCenterOfMass(Id id) const
{
    const BodyRec* b = _impl->Body(id);
    return b != nullptr ? b->com : Vector3::Zero();
}

Vector3 PhysicsWorld::InertiaTensor(Id id) const
{
    const BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return Vector3::Zero();
    }
    const btVector3 inv = b->body->getInvInertiaDiagLocal();
    // Bullet stores inverses, with zero for an axis that cannot be turned. Such an axis is
    // reported as 0 instead of divided: (0.5, 0, 0.25) gives (2, 0, 4).
    return {inv.x() > 0.0f ? 1.0f / inv.x() : 0.0f, inv.y() > 0.0f ? 1.0f / inv.y() : 0.0f,
            inv.z() > 0.0f ? 1.0f / inv.z() : 0.0f};
}

// Input is summed in the record until Step, so Velocity does not show it yet. Bodies that are not
// dynamic ignore it.
void PhysicsWorld::AddForce(Id id, Vector3 force, ForceKind kind)
{
    BodyRec* b = _impl->Body(id);
    if (b == nullptr || !b->Dynamic())
    {
        return;
    }
    switch (kind)
    {
    case ForceKind::Force:
        b->force += force;
        break;
    case ForceKind::Acceleration:
        b->acceleration += force;
        break;
    case ForceKind::Impulse:
        // Uses the mass at the time of the call: 10 N·s on 2 kg adds 5 m/s.
        b->deltaV += force * b->body->getInvMass();
        break;
    case ForceKind::VelocityChange:
        b->deltaV += force;
        break;
    }
}

void PhysicsWorld::AddTorque(Id id, Vector3 torque, ForceKind kind)
{
    BodyRec* b = _impl->Body(id);
    if (b == nullptr || !b->Dynamic())
    {
        return;
    }
    switch (kind)
    {
    case ForceKind::Force:
        b->torque += torque;
        break;
    case ForceKind::Acceleration:
        b->angularAcceleration += torque;
        break;
    case ForceKind::Impulse:
        b->angularImpulse += torque;
        break;
    case ForceKind::VelocityChange:
        b->deltaW += torque;
        break;
    }
}

Vector3 PhysicsWorld::PointVelocity(Id id, Vector3 worldPoint) const
{
    const BodyRec* b = _impl->Body(id);
    if (b == nullptr)
    {
        return Vector3::Zero();
    }
    // Measured from the centre of mass, which the linear velocity belongs to. With v = (1, 0, 0),
    // w = (0, 0, 2) and r = (1, 0, 0), the result is (1, 2, 0).
    const btVector3 r = ToBt(worldPoint) - b->body->getWorldTransform().getOrigin();
    return FromBt(b->body->getLinearVelocity() + b->body->getAngularVelocity().cross(r));
}

PhysicsWorld::Id PhysicsWorld::AddCollider(void* owner, const ColliderDesc& desc, const Pose& pose, Id bodyId,
                                           const Pose& localPose)
{
    auto rec = std::make_unique<ColliderRec>();
    ColliderRec& c = *rec;
    c.owner = owner;
    c.desc = desc;
    c.matrix = &_impl->matrix;
    // A failed shape returns before an id is taken or anything is linked, and the record is freed.
    if (!_impl->BuildShape(c))
    {
        return None;
    }
    c.id = _impl->nextId++;
    c.localPose = localPose;
    BodyRec* b = _impl->Body(bodyId);
    c.body = b;
    // Both body branches place the collider by localPose. `pose` counts only in the last branch,
    // which an unknown body id also reaches.
    if (b != nullptr && !desc.isTrigger && desc.type != ShapeType::Mesh)
    {
        c.solidPart = true;
        b->parts.push_back(&c);
        _impl->RebuildBody(*b);
    }
    else if (b != nullptr)
    {
        b->followers.push_back(&c);
        _impl->AddStandalone(c, b->OwnerTransform() * ToBt(localPose));
    }
    else
    {
        _impl->AddStandalone(c, ToBt(pose));
    }
    _impl->colliderById[c.id] = &c;
    _impl->colliders.push_back(std::move(rec));
    return c.id;
}

void PhysicsWorld::RemoveCollider(Id id)
{
    ColliderRec* c = _impl->Collider(id);
    if (c == nullptr)
    {
        return;
    }
    // Done first, while the collider is still linked to its body and present in the id map.
    _impl->BreakPairs(*c);
    if (c->solidPart)
    {
        auto& parts = c->body->parts;
        parts.erase(std::find(parts.begin(), parts.end(), c));
        _impl->RebuildBody(*c->body);
    }
    else
    {
        if (c->body != nullptr)
        {
            auto& followers = c->body->followers;
            followers.erase(std::find(followers.begin(), followers.end(), c));
        }
        _impl->RemoveStandalone(*c);
    }
    _impl->colliderById.erase(id);
    auto& colliders = _impl->colliders;
    colliders.erase(
        std::find_if(colliders.begin(), colliders.end(), [&](const auto& r) { return r.get() == c; }));
}

bool PhysicsWorld::SetColliderEnabled(Id id, bool enabled)
{
    ColliderRec* c = _impl->Collider(id);
    if (c == nullptr || c->body != nullptr || !c->object)
    {
        return false;
    }
    if (c->enabled == enabled)
    {
        return true;
    }
    if (!enabled)
    {
        _impl->BreakPairs(*c);
        // Overlaps found earlier stay in the broadphase cache until removed, so they are dropped
        // here along with their contact data.
        if (btBroadphaseProxy* proxy = c->object->getBroadphaseHandle())
        {
            _impl->world->getPairCache()->removeOverlappingPairsContainingProxy(proxy, &_impl->dispatcher);
        }
    }
    c->enabled = enabled;
    return true;
}

void PhysicsWorld::SetColliderPose(Id id, const Pose& pose)
{
    ColliderRec* c = _impl->Collider(id);
    if (c == nullptr || c->body != nullptr || !c->object)
    {
        return;
    }
    // The offset lies in the owner's frame, so it multiplies on the right of the pose.
    c->object->setWorldTransform(ToBt(pose) * c->offset);
    _impl->world->updateSingleAabb(c->object.get());
}

PhysicsWorld::Id PhysicsWorld::ColliderBody(Id id) const
{
    const ColliderRec* c = _impl->Collider(id);
    return c != nullptr && c->body != nullptr ? c->body->id : None;
}

void PhysicsWorld::Step(float dt)
{
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f))
    {
        return;
    }
    for (auto& b : _impl->bodies)
    {
        _impl->ApplyPending(*b, dt);
        _impl->PlaceFollowers(*b);
    }
    // One internal step of exactly dt: the engine's fixed step is the only clock.
    _impl->world->stepSimulation(dt, 0, dt);
    for (auto& b : _impl->bodies)
    {
        // The bodies have just moved, so followers are placed again before contacts are gathered.
        _impl->PlaceFollowers(*b);
    }
    _impl->GatherContacts();
}

bool PhysicsWorld::Empty() const
{
    return _impl->bodies.empty() && _impl->colliders.empty();
}

size_t PhysicsWorld::BodyCount() const
{
    return _impl->bodies.size();
}

size_t PhysicsWorld::ColliderCount() const
{
    return _impl->colliders.size();
}

} // namespace Runtime::detail
