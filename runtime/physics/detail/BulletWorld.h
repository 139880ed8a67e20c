#pragma once

// Private to the physics .cpp files: the Bullet side of PhysicsWorld. It includes Bullet's headers,
// so only .cpp files under runtime/physics/detail include it; public headers never do.

#include "runtime/physics/detail/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Runtime::detail
{

inline btVector3 ToBt(Vector3 v)
{
    return {v.x, v.y, v.z};
}

inline Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBt(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform ToBt(const Pose& pose)
{
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

inline Pose FromBt(const btTransform& t)
{
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

inline Vector3 AbsVector(Vector3 v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline constexpr int BodyTag = 1;
inline constexpr int ColliderTag = 2;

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
    // A disabled standalone collider keeps its object in the world but meets nothing and no ray.
    bool enabled = true;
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

float ShapeVolume(const ColliderRec& c);
// Bullet's process-wide hooks, installed by PhysicsWorld: layer filtering of compound children and the
// average combination of friction and bounciness.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b);
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b);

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

// Bullet's pools of contact manifolds and pair algorithms, touched page by page when a world is
// made: 4096 each by default, far above what a race holds (beyond it Bullet takes the heap).
inline btDefaultCollisionConstructionInfo PoolSizes()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

struct PhysicsWorld::Impl : btOverlapFilterCallback
{
    btDefaultCollisionConfiguration config{PoolSizes()};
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

    Impl();

    ~Impl() override;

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

    ObjectInfo Info(const btCollisionObject* object) const;

    // Solid pairs need a dynamic body; pairs with a trigger need a body of any kind. Layers filter both.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    ColliderRec* Resolve(const btCollisionObject* object, int index) const;

    bool BuildShape(ColliderRec& c);

    void ApplyMaterial(btCollisionObject& object, const ColliderDesc& d);

    void AddStandalone(ColliderRec& c, const btTransform& ownerTransform);

    void RemoveStandalone(ColliderRec& c);

    Vector3 ComputeCenterOfMass(const BodyRec& b) const;

    // Rebuilds the compound and mass properties; the body leaves and rejoins the world so the
    // broadphase sees its new bounds and kind.
    void RebuildBody(BodyRec& b);

    void ApplyGravity(BodyRec& b);

    void ApplyFactors(BodyRec& b);

    void PlaceFollowers(BodyRec& b);

    // Forces gathered since the last step become velocity, as one would integrate them over dt.
    void ApplyPending(BodyRec& b, float dt);

    void BeforeIntegrate(float dt);

    PairRec& FindOrInsertPair(ColliderRec* first, ColliderRec* second);

    enum class Phase
    {
        Enter,
        Stay,
        Exit,
    };

    void Emit(const PairRec& p, Phase phase, Vector3 impulse);

    void GatherContacts();

    void BreakPairs(const ColliderRec& c);
};

} // namespace Runtime::detail
