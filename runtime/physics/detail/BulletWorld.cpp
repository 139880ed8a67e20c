/*
 * Turns collider and body records into Bullet shapes and objects, decides which pairs may meet,
 * and applies forces, drag and limits around the solver. BuildShape must succeed first; the
 * collider then becomes a part of a body's compound, through RebuildBody, or an object of its own,
 * through AddStandalone. User pointers and tags lead from Bullet's objects back to the records by
 * way of Info and Resolve, so a record must stay at its address while Bullet holds it. Bullet
 * places a body at its centre of mass while the records use the owner's pose, and b.com converts
 * between them.
 */
#include "runtime/physics/detail/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace Runtime::detail
{

// Serves as the weight of a part in ComputeCenterOfMass, where just the ratio between parts
// counts. A mesh weighs nothing and so does not shift the centre.
float ShapeVolume(const ColliderRec& c)
{
    const ColliderDesc& d = c.desc;
    const Vector3 s = AbsVector(d.scale);
    switch (d.type)
    {
    case ShapeType::Box:
        return std::fabs(d.size.x * d.size.y * d.size.z) * s.x * s.y * s.z;
    case ShapeType::Sphere:
    {
        const float r = d.radius * std::max({s.x, s.y, s.z});
        return 4.18879f * r * r * r;
    }
    case ShapeType::Capsule:
    {
        const float r = d.radius * std::max({s.x, s.y, s.z});
        // The height includes both round caps, so two radii come off first: height 2 and radius
        // 0.5 at unit scale leave a cylinder of length 1. A height below two radii leaves a plain
        // sphere.
        return 3.14159265f * r * r * std::max(0.0f, d.height * s[d.direction] - 2.0f * r) +
               4.18879f * r * r * r;
    }
    case ShapeType::Mesh:
        return 0.0f;
    }
    return 0.0f;
}

PhysicsWorld::Impl::Impl()
{
    // All bits set means every layer meets every other until a bit is cleared.
    matrix.fill(~0u);
    world = std::make_unique<DampedWorld>(&dispatcher, &broadphase, &solver, &config, *this);
    world->setGravity(ToBt(gravity));
    // Bullet then refreshes the bounds of active objects only, which is why AddStandalone puts
    // static objects to sleep.
    world->setForceUpdateAllAabbs(false);
    // With a callback set, the pair cache asks needBroadphaseCollision instead of testing the
    // filter groups given when objects are added.
    world->getPairCache()->setOverlapFilterCallback(this);
    // A random constraint order would let the same scene solve differently from run to run.
    world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    pairs.reserve(64);
}

PhysicsWorld::Impl::~Impl()
{
    // The world holds raw pointers and visits whatever is still listed when it is destroyed. The
    // records are members declared after it and would be freed first, so everything is taken out
    // here and the world goes before them.
    for (auto& b : bodies)
    {
        world->removeRigidBody(b->body.get());
    }
    for (auto& c : colliders)
    {
        if (c->object)
        {
            world->removeCollisionObject(c->object.get());
        }
    }
    world.reset();
}

// An object with neither tag, or a disabled collider, keeps zero layer bits and a zero mask and
// therefore passes no layer test. The dynamic flag stays false for a collider's own object, even
// when the body it follows is dynamic.
PhysicsWorld::Impl::ObjectInfo PhysicsWorld::Impl::Info(const btCollisionObject* object) const
{
    ObjectInfo info;
    if (object->getUserIndex() == BodyTag)
    {
        auto* b = static_cast<BodyRec*>(object->getUserPointer());
        info.body = b;
        info.dynamic = b->Dynamic();
        info.layerBits = b->layerBits;
        info.mask = b->collideMask;
    }
    else if (object->getUserIndex() == ColliderTag)
    {
        auto* c = static_cast<ColliderRec*>(object->getUserPointer());
        info.body = c->body;
        info.trigger = c->desc.isTrigger;
        if (c->enabled)
        {
            info.layerBits = 1u << (c->desc.layer & 31);
            info.mask = matrix[c->desc.layer & 31];
        }
    }
    return info;
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    const ObjectInfo a = Info(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo b = Info(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Parts of one body, and its followers, never pair with each other. For a compound the bits
    // are the union over its parts, so this test can let through a pair whose touching parts
    // should not meet; ChildPairAllowed settles that part by part.
    if ((a.body != nullptr && a.body == b.body) || (a.layerBits & b.mask) == 0)
    {
        return false;
    }
    if (a.trigger || b.trigger)
    {
        return a.body != nullptr || b.body != nullptr;
    }
    return a.dynamic || b.dynamic;
}

// The index is the compound child, which RebuildBody keeps equal to the position in parts. An
// index outside that range falls back to the first part, and a body without parts gives null.
ColliderRec* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int index) const
{
    if (object->getUserIndex() == ColliderTag)
    {
        return static_cast<ColliderRec*>(object->getUserPointer());
    }
    if (object->getUserIndex() == BodyTag)
    {
        auto* b = static_cast<BodyRec*>(object->getUserPointer());
        if (index >= 0 && static_cast<size_t>(index) < b->parts.size())
        {
            return b->parts[index];
        }
        return b->parts.empty() ? nullptr : b->parts.front();
    }
    return nullptr;
}

bool PhysicsWorld::Impl::BuildShape(ColliderRec& c)
{
    const ColliderDesc& d = c.desc;
    const Vector3 s = AbsVector(d.scale);
    switch (d.type)
    {
    case ShapeType::Box:
    {
        const Vector3 half = AbsVector(Vector3::Scale(d.size, s)) * 0.5f;
        // A flat box, such as one of size zero on one axis, still gets a small thickness.
        const Vector3 clamped(std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f));
        auto box = std::make_unique<btBoxShape>(ToBt(clamped));
        const float smallest = std::min({clamped.x, clamped.y, clamped.z});
        // Keeps the collision margin from filling a thin box. With a margin of 0.04 and a smallest
        // half extent of 0.05, 0.05 is below 0.08 and the margin becomes 0.025.
        if (smallest < 2.0f * box->getMargin())
        {
            box->setMargin(smallest * 0.5f);
        }
        c.shape = std::move(box);
        break;
    }
    case ShapeType::Sphere:
        c.shape = std::make_unique<btSphereShape>(std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-3f));
        break;
    case ShapeType::Capsule:
    {
        const int axis = std::clamp(d.direction, 0, 2);
        // The radius follows the larger scale of the two axes across the capsule, and the length
        // follows the scale along it. For axis 1 and scale (2, 3, 1) the radius doubles and the
        // height triples.
        const float across =
            axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        const float radius = std::max(d.radius * across, 1e-3f);
        const float cylinder = std::max(0.0f, d.height * s[axis] - 2.0f * radius);
        if (axis == 0)
        {
            c.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        }
        else if (axis == 1)
        {
            c.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        else
        {
            c.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
        break;
    }
    case ShapeType::Mesh:
    {
        const MeshData* mesh = d.mesh.get();
        // Bullet takes the triangle count and indices as given, so broken meshes are refused here.
        // Passing both checks also proves there is at least one vertex, which the address of
        // vertices[0] below relies on.
        if (mesh == nullptr || mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0)
        {
            return false;
        }
        for (const int32_t index : mesh->indices)
        {
            if (index < 0 || static_cast<size_t>(index) >= mesh->vertices.size())
            {
                return false;
            }
        }
        // Bullet reads the arrays in place and never writes them.
        c.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), const_cast<int*>(mesh->indices.data()),
            static_cast<int>(3 * sizeof(int32_t)), static_cast<int>(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
        auto bvh = std::make_unique<btBvhTriangleMeshShape>(c.meshInterface.get(), true, true);
        if (d.scale == Vector3::One())
        {
            c.shape = std::move(bvh);
        }
        else
        {
            // The scaled shape only refers to the unscaled one, so c.meshShape has to own it for
            // as long as c.shape exists. The signed scale is passed on here, unlike the absolute
            // scale of the other shapes.
            c.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(d.scale));
            c.meshShape = std::move(bvh);
        }
        break;
    }
    }
    // ChildPairAllowed finds the collider through this pointer.
    c.shape->setUserPointer(&c);
    c.offset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(d.center, d.scale)));
    return true;
}

void PhysicsWorld::Impl::ApplyMaterial(btCollisionObject& object, const ColliderDesc& d)
{
    object.setFriction(d.friction);
    object.setRestitution(d.bounciness);
}

// Needs c.shape built and c.body already set, because the body decides between a kinematic and a
// static object. The caller's transform must include the local pose of a follower, as only
// c.offset is added here.
void PhysicsWorld::Impl::AddStandalone(ColliderRec& c, const btTransform& ownerTransform)
{
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    c.object->setUserIndex(ColliderTag);
    c.object->setWorldTransform(ownerTransform * c.offset);
    int flags =
        c.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.desc.isTrigger)
    {
        // Contacts are still found for a trigger, but the solver does not push anything apart.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c.object->setCollisionFlags(flags);
    ApplyMaterial(*c.object, c.desc);
    // Static objects sleep so their bounds are not refreshed every step; moving them refreshes by hand.
    c.object->forceActivationState(c.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderRec& c)
{
    if (c.object)
    {
        world->removeCollisionObject(c.object.get());
        c.object.reset();
    }
}

// Averages the part centres weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give (0 + 12) /
// 4 = 3. Without any volume, as with no parts, the owner's origin is used.
Vector3 PhysicsWorld::Impl::ComputeCenterOfMass(const BodyRec& b) const
{
    if (!b.desc.automaticCenterOfMass)
    {
        return b.desc.centerOfMass;
    }
    Vector3 sum;
    float total = 0.0f;
    for (const ColliderRec* c : b.parts)
    {
        const float volume = ShapeVolume(*c);
        const Vector3 center = c->localPose.position + c->localPose.rotation * FromBt(c->offset.getOrigin());
        sum += center * volume;
        total += volume;
    }
    return total > 0.0f ? sum / total : Vector3::Zero();
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b)
{
    // Must be read before b.com changes, since OwnerTransform subtracts the old centre of mass.
    // Read later, the owner would jump by the difference.
    const btTransform owner = b.OwnerTransform();
    world->removeRigidBody(b.body.get());

    b.com = ComputeCenterOfMass(b);
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    const btTransform toCom(btQuaternion::getIdentity(), ToBt(-b.com));
    b.layerBits = 0;
    b.collideMask = 0;
    for (size_t i = 0; i < b.parts.size(); ++i)
    {
        ColliderRec* c = b.parts[i];
        c->childIndex = static_cast<int>(i);
        // Goes from shape to collider to owner to centre of mass. With the centre at x = 3, a part
        // at x = 4 becomes a child at x = 1.
        b.compound->addChildShape(toCom * ToBt(c->localPose) * c->offset, c->shape.get());
        // Parts on layers 3 and 5 give 8 | 32 = 40, which Info hands to the broadphase filter.
        b.layerBits |= 1u << (c->desc.layer & 31);
        b.collideMask |= matrix[c->desc.layer & 31];
    }
    b.body->setCollisionShape(b.compound.get());
    if (!b.parts.empty())
    {
        ApplyMaterial(*b.body, b.parts.front()->desc);
    }

    // Bullet reads a mass of zero as immovable, so a dynamic body keeps at least a tiny one.
    const float mass = std::max(b.desc.mass, 1e-7f);
    btVector3 inertia(1.0f, 1.0f, 1.0f);
    if (!b.parts.empty())
    {
        b.compound->calculateLocalInertia(mass, inertia);
    }
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.desc.isKinematic)
    {
        b.body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        b.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        b.body->setMassProps(mass, inertia);
    }
    // Bullet's setMassProps marks a body of zero mass as static. The flags were read before that
    // call, so writing them back undoes the change and leaves the body kinematic.
    b.body->setCollisionFlags(flags);
    ApplyFactors(b);

    const btTransform centre = owner * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    b.body->setWorldTransform(centre);
    // Bullet derives kinematic velocity from the gap between these two transforms; making them
    // equal keeps the placement from counting as motion.
    b.body->setInterpolationWorldTransform(centre);
    b.body->updateInertiaTensor();
    world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Comes after adding, which can set the world's gravity on the body, and after setMassProps,
    // because Bullet stores gravity as a force scaled by mass.
    ApplyGravity(b);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::ApplyGravity(BodyRec& b)
{
    if (b.desc.useGravity)
    {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(ToBt(gravity));
    }
    else
    {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void PhysicsWorld::Impl::ApplyFactors(BodyRec& b)
{
    const uint32_t c = b.desc.constraints;
    b.body->setLinearFactor(btVector3((c & FreezePositionX) ? 0.0f : 1.0f,
                                      (c & FreezePositionY) ? 0.0f : 1.0f,
                                      (c & FreezePositionZ) ? 0.0f : 1.0f));
    b.body->setAngularFactor(btVector3((c & FreezeRotationX) ? 0.0f : 1.0f,
                                       (c & FreezeRotationY) ? 0.0f : 1.0f,
                                       (c & FreezeRotationZ) ? 0.0f : 1.0f));
}

// Requires every follower to have its object. Bounds are refreshed at once, so broadphase queries
// do not work from the old place.
void PhysicsWorld::Impl::PlaceFollowers(BodyRec& b)
{
    const btTransform owner = b.OwnerTransform();
    for (ColliderRec* c : b.followers)
    {
        c->object->setWorldTransform(owner * ToBt(c->localPose) * c->offset);
        world->updateSingleAabb(c->object.get());
    }
}

void PhysicsWorld::Impl::ApplyPending(BodyRec& b, float dt)
{
    btRigidBody& body = *b.body;
    // Kept from before the gathered forces are added.
    b.preVelocity = FromBt(body.getLinearVelocity());
    if (b.Dynamic())
    {
        // Velocity changes count in full, accelerations by dt, and forces by inverse mass as well:
        // force 100 on mass 2 for 0.02 s adds 1. The factors then cancel motion on frozen axes.
        btVector3 v = body.getLinearVelocity() + ToBt(b.deltaV + b.acceleration * dt) +
                      ToBt(b.force) * (body.getInvMass() * dt);
        btVector3 w = body.getAngularVelocity() + ToBt(b.deltaW + b.angularAcceleration * dt) +
                      body.getInvInertiaTensorWorld() * (ToBt(b.torque) * dt + ToBt(b.angularImpulse));
        body.setLinearVelocity(v * body.getLinearFactor());
        body.setAngularVelocity(w * body.getAngularFactor());
    }
    else if (b.hasMoveTarget)
    {
        // Bullet derives the kinematic velocity from the previous and the new transform.
        body.setWorldTransform(b.moveTarget);
    }
    // Cleared for kinematic bodies too, so nothing gathered in that state acts after a switch to
    // dynamic.
    b.hasMoveTarget = false;
    b.force = b.acceleration = b.deltaV = Vector3::Zero();
    b.torque = b.angularAcceleration = b.angularImpulse = b.deltaW = Vector3::Zero();
}

void PhysicsWorld::Impl::BeforeIntegrate(float dt)
{
    for (auto& rec : bodies)
    {
        BodyRec& b = *rec;
        if (!b.Dynamic())
        {
            continue;
        }
        btRigidBody& body = *b.body;
        // Dividing by 1 + drag * dt slows a body without turning it around, however large a
        // positive drag is. Drag 1 at dt 0.02 leaves about 98 percent of the velocity.
        btVector3 v = body.getLinearVelocity() * (1.0f / (1.0f + b.desc.drag * dt));
        btVector3 w = body.getAngularVelocity() * (1.0f / (1.0f + b.desc.angularDrag * dt));
        const float speed = w.length();
        if (speed > b.desc.maxAngularVelocity && speed > 0.0f)
        {
            // Shortens the spin and keeps its axis: a speed of 14 with a limit of 7 is halved.
            w *= b.desc.maxAngularVelocity / speed;
        }
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
}

void DampedWorld::integrateTransforms(btScalar timeStep)
{
    _impl.BeforeIntegrate(timeStep);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

// Reads one bit of the layer matrix: for layers 2 and 5, bit 5 of row 2. A shape without a
// collider record is let through.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b)
{
    const auto* ca = static_cast<const ColliderRec*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderRec*>(b->getUserPointer());
    if (ca == nullptr || cb == nullptr)
    {
        return true;
    }
    return ((*ca->matrix)[ca->desc.layer & 31] >> (cb->desc.layer & 31)) & 1u;
}

namespace
{

float CombineAverage(const btCollisionObject* a, const btCollisionObject* b, bool friction)
{
    return friction ? (a->getFriction() + b->getFriction()) * 0.5f
                    : (a->getRestitution() + b->getRestitution()) * 0.5f;
}

} // namespace

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return CombineAverage(a, b, true);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return CombineAverage(a, b, false);
}

} // namespace Runtime::detail
