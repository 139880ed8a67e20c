#include "runtime/physics/detail/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Runtime::detail
{
namespace
{

btVector3 ToBt(Vector3 v)
{
    return {v.x, v.y, v.z};
}

Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

btQuaternion ToBt(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

btTransform ToBt(const Pose& pose)
{
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

Pose FromBt(const btTransform& t)
{
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

Vector3 Abs(Vector3 v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

constexpr int BodyTag = 1;
constexpr int ColliderTag = 2;

struct BodyRec;

struct ColliderRec
{
    PhysicsWorld::Id id = 0;
    void* owner = nullptr;
    ColliderDesc desc;
    const std::array<uint32_t, 32>* matrix = nullptr;
    // Set when attached: as a solid part of the body's compound, or as a follower object.
    BodyRec* body = nullptr;
    bool solidPart = false;
    Pose localPose;
    btTransform offset;
    int childIndex = -1;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> meshShape;
    std::unique_ptr<btCollisionShape> shape;
    // Standalone object: static, trigger, or following a body.
    std::unique_ptr<btCollisionObject> object;
};

struct BodyRec
{
    PhysicsWorld::Id id = 0;
    void* owner = nullptr;
    BodyDesc desc;
    Vector3 com;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> parts;
    std::vector<ColliderRec*> followers;
    uint32_t layerBits = 0;
    uint32_t collideMask = 0;
    Vector3 force;
    Vector3 acceleration;
    Vector3 deltaV;
    Vector3 torque;
    Vector3 angularAcceleration;
    Vector3 angularImpulse;
    Vector3 deltaW;
    bool hasMoveTarget = false;
    btTransform moveTarget;
    Vector3 preVelocity;

    bool Dynamic() const { return !desc.isKinematic; }
    btTransform OwnerTransform() const
    {
        return body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-com));
    }
};

struct PairRec
{
    PhysicsWorld::Id a = 0;
    PhysicsWorld::Id b = 0;
    ColliderRec* ca = nullptr;
    ColliderRec* cb = nullptr;
    bool trigger = false;
    bool touching = false;
    bool seen = false;
    bool touchingNow = false;
    Vector3 pending;
    Vector3 stepImpulse;
    Vector3 relativeVelocity;
    int count = 0;
    std::array<ContactSample, ContactEvent::MaxContacts> contacts{};
};

float ShapeVolume(const ColliderRec& c)
{
    const ColliderDesc& d = c.desc;
    const Vector3 s = Abs(d.scale);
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
        return 3.14159265f * r * r * std::max(0.0f, d.height * s[d.direction] - 2.0f * r) +
               4.18879f * r * r * r;
    }
    case ShapeType::Mesh:
        return 0.0f;
    }
    return 0.0f;
}

bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

} // namespace

// Bullet's dynamics world with our damping and angular-speed cap applied after the solver and
// before positions integrate, the way the components describe drag and maximum angular velocity.
class DampedWorld final : public btDiscreteDynamicsWorld
{
public:
    DampedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config, PhysicsWorld::Impl& impl)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _impl(impl)
    {
    }

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    PhysicsWorld::Impl& _impl;
};

struct PhysicsWorld::Impl : btOverlapFilterCallback
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<DampedWorld> world;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> matrix{};

    PhysicsWorld::Id nextId = 1;
    // In insertion order, so every pass runs in a fixed order.
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::unordered_map<PhysicsWorld::Id, BodyRec*> bodyById;
    std::unordered_map<PhysicsWorld::Id, ColliderRec*> colliderById;
    // Sorted by (a, b).
    std::vector<PairRec> pairs;
    std::vector<ContactEvent>* events = nullptr;

    Impl()
    {
        matrix.fill(~0u);
        world = std::make_unique<DampedWorld>(&dispatcher, &broadphase, &solver, &config, *this);
        world->setGravity(ToBt(gravity));
        world->setForceUpdateAllAabbs(false);
        world->getPairCache()->setOverlapFilterCallback(this);
        world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        pairs.reserve(64);
    }

    ~Impl() override
    {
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

    BodyRec* Body(PhysicsWorld::Id id) const
    {
        const auto it = bodyById.find(id);
        return it == bodyById.end() ? nullptr : it->second;
    }

    ColliderRec* Collider(PhysicsWorld::Id id) const
    {
        const auto it = colliderById.find(id);
        return it == colliderById.end() ? nullptr : it->second;
    }

    bool LayersCollide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }

    struct ObjectInfo
    {
        BodyRec* body = nullptr;
        bool dynamic = false;
        bool trigger = false;
        uint32_t layerBits = 0;
        uint32_t mask = 0;
    };

    ObjectInfo Info(const btCollisionObject* object) const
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
            info.layerBits = 1u << (c->desc.layer & 31);
            info.mask = matrix[c->desc.layer & 31];
        }
        return info;
    }

    // Solid pairs need a dynamic body; pairs with a trigger need a body of any kind. Layers filter both.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const ObjectInfo a = Info(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo b = Info(static_cast<const btCollisionObject*>(p1->m_clientObject));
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

    ColliderRec* Resolve(const btCollisionObject* object, int index) const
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

    bool BuildShape(ColliderRec& c)
    {
        const ColliderDesc& d = c.desc;
        const Vector3 s = Abs(d.scale);
        switch (d.type)
        {
        case ShapeType::Box:
        {
            const Vector3 half = Abs(Vector3::Scale(d.size, s)) * 0.5f;
            const Vector3 clamped(std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBt(clamped));
            const float smallest = std::min({clamped.x, clamped.y, clamped.z});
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
                c.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(d.scale));
                c.meshShape = std::move(bvh);
            }
            break;
        }
        }
        c.shape->setUserPointer(&c);
        c.offset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(d.center, d.scale)));
        return true;
    }

    void ApplyMaterial(btCollisionObject& object, const ColliderDesc& d)
    {
        object.setFriction(d.friction);
        object.setRestitution(d.bounciness);
    }

    void AddStandalone(ColliderRec& c, const btTransform& ownerTransform)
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
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        c.object->setCollisionFlags(flags);
        ApplyMaterial(*c.object, c.desc);
        // Static objects sleep so their bounds are not refreshed every step; moving them refreshes by hand.
        c.object->forceActivationState(c.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        world->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    }

    void RemoveStandalone(ColliderRec& c)
    {
        if (c.object)
        {
            world->removeCollisionObject(c.object.get());
            c.object.reset();
        }
    }

    Vector3 ComputeCenterOfMass(const BodyRec& b) const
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
            const Vector3 center =
                c->localPose.position + c->localPose.rotation * FromBt(c->offset.getOrigin());
            sum += center * volume;
            total += volume;
        }
        return total > 0.0f ? sum / total : Vector3::Zero();
    }

    // Rebuilds the compound and mass properties; the body leaves and rejoins the world so the
    // broadphase sees its new bounds and kind.
    void RebuildBody(BodyRec& b)
    {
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
            b.compound->addChildShape(toCom * ToBt(c->localPose) * c->offset, c->shape.get());
            b.layerBits |= 1u << (c->desc.layer & 31);
            b.collideMask |= matrix[c->desc.layer & 31];
        }
        b.body->setCollisionShape(b.compound.get());
        if (!b.parts.empty())
        {
            ApplyMaterial(*b.body, b.parts.front()->desc);
        }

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
        b.body->setCollisionFlags(flags);
        ApplyFactors(b);

        const btTransform centre = owner * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
        b.body->setWorldTransform(centre);
        b.body->setInterpolationWorldTransform(centre);
        b.body->updateInertiaTensor();
        world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ApplyGravity(b);
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    }

    void ApplyGravity(BodyRec& b)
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

    void ApplyFactors(BodyRec& b)
    {
        const uint32_t c = b.desc.constraints;
        b.body->setLinearFactor(btVector3((c & FreezePositionX) ? 0.0f : 1.0f,
                                          (c & FreezePositionY) ? 0.0f : 1.0f,
                                          (c & FreezePositionZ) ? 0.0f : 1.0f));
        b.body->setAngularFactor(btVector3((c & FreezeRotationX) ? 0.0f : 1.0f,
                                           (c & FreezeRotationY) ? 0.0f : 1.0f,
                                           (c & FreezeRotationZ) ? 0.0f : 1.0f));
    }

    void PlaceFollowers(BodyRec& b)
    {
        const btTransform owner = b.OwnerTransform();
        for (ColliderRec* c : b.followers)
        {
            c->object->setWorldTransform(owner * ToBt(c->localPose) * c->offset);
            world->updateSingleAabb(c->object.get());
        }
    }

    // Forces gathered since the last step become velocity, as one would integrate them over dt.
    void ApplyPending(BodyRec& b, float dt)
    {
        btRigidBody& body = *b.body;
        b.preVelocity = FromBt(body.getLinearVelocity());
        if (b.Dynamic())
        {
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
        b.hasMoveTarget = false;
        b.force = b.acceleration = b.deltaV = Vector3::Zero();
        b.torque = b.angularAcceleration = b.angularImpulse = b.deltaW = Vector3::Zero();
    }

    void BeforeIntegrate(float dt)
    {
        for (auto& rec : bodies)
        {
            BodyRec& b = *rec;
            if (!b.Dynamic())
            {
                continue;
            }
            btRigidBody& body = *b.body;
            btVector3 v = body.getLinearVelocity() * (1.0f / (1.0f + b.desc.drag * dt));
            btVector3 w = body.getAngularVelocity() * (1.0f / (1.0f + b.desc.angularDrag * dt));
            const float speed = w.length();
            if (speed > b.desc.maxAngularVelocity && speed > 0.0f)
            {
                w *= b.desc.maxAngularVelocity / speed;
            }
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
        }
    }

    PairRec& FindOrInsertPair(ColliderRec* first, ColliderRec* second)
    {
        const auto key = std::make_pair(first->id, second->id);
        auto it =
            std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const PairRec& p, const auto& k) { return std::make_pair(p.a, p.b) < k; });
        if (it != pairs.end() && it->a == first->id && it->b == second->id)
        {
            return *it;
        }
        PairRec p;
        p.a = first->id;
        p.b = second->id;
        p.ca = first;
        p.cb = second;
        p.trigger = first->desc.isTrigger || second->desc.isTrigger;
        const Vector3 va = first->body != nullptr ? first->body->preVelocity : Vector3::Zero();
        const Vector3 vb = second->body != nullptr ? second->body->preVelocity : Vector3::Zero();
        p.relativeVelocity = vb - va;
        return *pairs.insert(it, p);
    }

    enum class Phase
    {
        Enter,
        Stay,
        Exit,
    };

    void Emit(const PairRec& p, Phase phase, Vector3 impulse)
    {
        static constexpr ContactEventType collision[] = {ContactEventType::CollisionEnter,
                                                         ContactEventType::CollisionStay,
                                                         ContactEventType::CollisionExit};
        static constexpr ContactEventType trigger[] = {
            ContactEventType::TriggerEnter, ContactEventType::TriggerStay, ContactEventType::TriggerExit};
        const bool enter = phase != Phase::Exit;
        ContactEvent e;
        e.type = p.trigger ? trigger[static_cast<int>(phase)] : collision[static_cast<int>(phase)];
        e.colliderA = p.ca->owner;
        e.bodyA = p.ca->body != nullptr ? p.ca->body->owner : nullptr;
        e.colliderB = p.cb->owner;
        e.bodyB = p.cb->body != nullptr ? p.cb->body->owner : nullptr;
        if (enter)
        {
            e.impulse = impulse;
            e.relativeVelocity = p.relativeVelocity;
            e.contactCount = p.count;
            e.contacts = p.contacts;
        }
        events->push_back(e);
    }

    void GatherContacts()
    {
        for (PairRec& p : pairs)
        {
            p.seen = false;
            p.touchingNow = false;
            p.stepImpulse = Vector3::Zero();
            p.count = 0;
        }
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i)
        {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int j = 0; j < m->getNumContacts(); ++j)
            {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ColliderRec* c0 = Resolve(o0, pt.m_index0);
                ColliderRec* c1 = Resolve(o1, pt.m_index1);
                if (c0 == nullptr || c1 == nullptr || c0 == c1 ||
                    !LayersCollide(c0->desc.layer, c1->desc.layer))
                {
                    continue;
                }
                const bool firstIs0 = c0->id < c1->id;
                PairRec& p = firstIs0 ? FindOrInsertPair(c0, c1) : FindOrInsertPair(c1, c0);
                p.seen = true;
                const float distance = pt.getDistance();
                const bool touching = p.trigger ? distance < 0.0f : distance <= PhysicsWorld::ContactOffset;
                const btVector3 impulseOn0 = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                                             pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                             pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
                const float sign = firstIs0 ? 1.0f : -1.0f;
                p.stepImpulse += FromBt(impulseOn0) * sign;
                if (touching)
                {
                    p.touchingNow = true;
                    if (p.count < ContactEvent::MaxContacts)
                    {
                        ContactSample& s = p.contacts[p.count++];
                        s.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                        s.normal = FromBt(pt.m_normalWorldOnB) * sign;
                        s.separation = distance;
                    }
                }
            }
        }
        for (PairRec& p : pairs)
        {
            if (!p.seen)
            {
                if (p.touching)
                {
                    Emit(p, Phase::Exit, Vector3::Zero());
                }
                continue;
            }
            if (!p.touching && p.touchingNow)
            {
                Emit(p, Phase::Enter, p.pending + p.stepImpulse);
                p.touching = true;
                p.pending = Vector3::Zero();
            }
            else if (p.touching && p.touchingNow)
            {
                Emit(p, Phase::Stay, p.stepImpulse);
            }
            else if (p.touching && !p.touchingNow)
            {
                Emit(p, Phase::Exit, Vector3::Zero());
                p.touching = false;
                p.pending = Vector3::Zero();
            }
            else if (!p.touching)
            {
                // Bullet may take part of a hit on the step before contact (speculative contact);
                // the impact reported on entering covers both.
                p.pending += p.stepImpulse;
            }
        }
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const PairRec& p) { return !p.seen; }),
                    pairs.end());
    }

    void BreakPairs(const ColliderRec& c)
    {
        for (const PairRec& p : pairs)
        {
            if ((p.ca == &c || p.cb == &c) && p.touching)
            {
                Emit(p, Phase::Exit, Vector3::Zero());
            }
        }
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                   [&](const PairRec& p) { return p.ca == &c || p.cb == &c; }),
                    pairs.end());
    }
};

void DampedWorld::integrateTransforms(btScalar timeStep)
{
    _impl.BeforeIntegrate(timeStep);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

namespace
{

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

float CombineAverage(const btCollisionObject* a, const btCollisionObject* b, bool friction)
{
    return friction ? (a->getFriction() + b->getFriction()) * 0.5f
                    : (a->getRestitution() + b->getRestitution()) * 0.5f;
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return CombineAverage(a, b, true);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return CombineAverage(a, b, false);
}

} // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>())
{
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
    a &= 31;
    b &= 31;
    if (LayersCollide(a, b) == collide)
    {
        return;
    }
    auto& m = _impl->matrix;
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
    btRigidBody::btRigidBodyConstructionInfo info(std::max(desc.mass, 1e-7f), nullptr, b.compound.get());
    info.m_startWorldTransform = ToBt(pose);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyTag);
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
    const bool structural = old.isKinematic != desc.isKinematic || old.mass != desc.mass ||
                            old.automaticCenterOfMass != desc.automaticCenterOfMass ||
                            !(old.centerOfMass == desc.centerOfMass) || old.constraints != desc.constraints;
    if (structural)
    {
        const Vector3 v = Velocity(id);
        const Vector3 w = AngularVelocity(id);
        _impl->RebuildBody(*b);
        if (!desc.isKinematic && !old.isKinematic)
        {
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
    const btTransform centre = ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
    b->body->setWorldTransform(centre);
    b->body->setInterpolationWorldTransform(centre);
    b->hasMoveTarget = false;
    _impl->world->updateSingleAabb(b->body.get());
    _impl->PlaceFollowers(*b);
}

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
    return {inv.x() > 0.0f ? 1.0f / inv.x() : 0.0f, inv.y() > 0.0f ? 1.0f / inv.y() : 0.0f,
            inv.z() > 0.0f ? 1.0f / inv.z() : 0.0f};
}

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
    if (!_impl->BuildShape(c))
    {
        return None;
    }
    c.id = _impl->nextId++;
    c.localPose = localPose;
    BodyRec* b = _impl->Body(bodyId);
    c.body = b;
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

void PhysicsWorld::SetColliderPose(Id id, const Pose& pose)
{
    ColliderRec* c = _impl->Collider(id);
    if (c == nullptr || c->body != nullptr || !c->object)
    {
        return;
    }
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
        _impl->PlaceFollowers(*b);
    }
    _impl->GatherContacts();
}

namespace
{

struct RayCallback : btCollisionWorld::RayResultCallback
{
    const PhysicsWorld::Impl& impl;
    uint32_t layerMask;
    bool hitTriggers;
    std::vector<RayHitInfo>* all;
    btVector3 from;
    btVector3 to;
    RayHitInfo closest;
    bool found = false;

    RayCallback(const PhysicsWorld::Impl& i, uint32_t mask, bool triggers, std::vector<RayHitInfo>* list,
                btVector3 f, btVector3 t)
        : impl(i), layerMask(mask), hitTriggers(triggers), all(list), from(f), to(t)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsWorld::Impl::ObjectInfo info = impl.Info(object);
        if (info.trigger && !hitTriggers)
        {
            return false;
        }
        return (info.layerBits & layerMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        int index = -1;
        int triangle = -1;
        if (r.m_localShapeInfo != nullptr)
        {
            index = r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
            triangle = r.m_localShapeInfo->m_triangleIndex;
        }
        const ColliderRec* c = impl.Resolve(r.m_collisionObject, index);
        if (c == nullptr || (layerMask & (1u << (c->desc.layer & 31))) == 0)
        {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        normal.normalize();
        RayHitInfo hit;
        hit.distance = r.m_hitFraction * (to - from).length();
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal);
        hit.collider = c->owner;
        hit.body = c->body != nullptr ? c->body->owner : nullptr;
        hit.triangleIndex = c->desc.type == ShapeType::Mesh ? triangle : -1;
        m_collisionObject = r.m_collisionObject;
        if (all != nullptr)
        {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = r.m_hitFraction;
            closest = hit;
            found = true;
        }
        return m_closestHitFraction;
    }
};

} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RayHitInfo& hit) const
{
    const float length = direction.Magnitude();
    if (!(length > 1e-6f) || !(maxDistance > 0.0f))
    {
        return false;
    }
    maxDistance = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (maxDistance / length));
    RayCallback callback(*_impl, layerMask, hitTriggers, nullptr, from, to);
    _impl->world->rayTest(from, to, callback);
    if (!callback.found)
    {
        return false;
    }
    hit = callback.closest;
    return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              bool hitTriggers, std::vector<RayHitInfo>& hits) const
{
    hits.clear();
    const float length = direction.Magnitude();
    if (!(length > 1e-6f) || !(maxDistance > 0.0f))
    {
        return;
    }
    maxDistance = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (maxDistance / length));
    RayCallback callback(*_impl, layerMask, hitTriggers, &hits, from, to);
    _impl->world->rayTest(from, to, callback);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHitInfo& a, const RayHitInfo& b) { return a.distance < b.distance; });
    // One hit per collider: its nearest.
    size_t kept = 0;
    for (size_t i = 0; i < hits.size(); ++i)
    {
        bool seen = false;
        for (size_t j = 0; j < kept && !seen; ++j)
        {
            seen = hits[j].collider == hits[i].collider;
        }
        if (!seen)
        {
            hits[kept++] = hits[i];
        }
    }
    hits.resize(kept);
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
