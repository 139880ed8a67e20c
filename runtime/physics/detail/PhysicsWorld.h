#pragma once

// The Bullet-backed world behind the physics components. Bullet's headers stay in the .cpp files:
// this header only forward-declares what it holds. Colliders and bodies are identified by ids and
// carry an opaque owner pointer that the world hands back in hits and contact events.

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/CollisionMesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Runtime::detail
{

using MeshData = CollisionMesh;

struct Pose
{
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
};

enum class ShapeType
{
    Box,
    Sphere,
    Capsule,
    Mesh,
};

struct ColliderDesc
{
    ShapeType type = ShapeType::Box;
    // In the owner's local space, before scale.
    Vector3 center;
    Vector3 size = Vector3::One();
    float radius = 0.5f;
    float height = 2.0f;
    // Capsule axis: 0 = x, 1 = y, 2 = z.
    int direction = 1;
    std::shared_ptr<const MeshData> mesh;
    Vector3 scale = Vector3::One();
    int layer = 0;
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

enum Constraint : uint32_t
{
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
};

struct BodyDesc
{
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool isKinematic = false;
    bool useGravity = true;
    // Centre of mass in the owner's local frame; computed from the colliders when automatic.
    bool automaticCenterOfMass = true;
    Vector3 centerOfMass;
    uint32_t constraints = 0;
};

enum class ForceKind
{
    Force,
    Acceleration,
    Impulse,
    VelocityChange,
};

struct RayHitInfo
{
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    void* collider = nullptr;
    void* body = nullptr;
    int triangleIndex = -1;
};

enum class ContactEventType
{
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
};

struct ContactSample
{
    Vector3 point;
    // Points away from B, towards A.
    Vector3 normal;
    float separation = 0.0f;
};

// One change of contact between two colliders. Impulse and normals are as seen by A.
struct ContactEvent
{
    static constexpr int MaxContacts = 8;
    ContactEventType type = ContactEventType::CollisionEnter;
    void* colliderA = nullptr;
    void* bodyA = nullptr;
    void* colliderB = nullptr;
    void* bodyB = nullptr;
    // Impulse on A in N·s: on enter, the total over the approach and the step of first contact; on
    // stay, that of the step.
    Vector3 impulse;
    // Velocity of B minus velocity of A as they came together.
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactSample, MaxContacts> contacts{};
};

class PhysicsWorld
{
public:
    using Id = uint32_t;
    static constexpr Id None = 0;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const;
    // Layer collision matrix; every pair collides by default.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Contacts closer than this count as touching (a small gap keeps resting contacts from flickering).
    static constexpr float ContactOffset = 0.01f;

    // Bodies. `pose` is the owner's pose; Bullet holds the body at its centre of mass.
    Id AddBody(void* owner, const BodyDesc& desc, const Pose& pose);
    void RemoveBody(Id body);
    void SetBodyDesc(Id body, const BodyDesc& desc);
    // Teleports: no velocity is derived from the jump.
    void SetBodyPose(Id body, const Pose& pose);
    // Kinematic move to be reached in the next step; contacts see the implied velocity.
    void MoveBody(Id body, const Pose& pose);
    Pose BodyPose(Id body) const;
    Vector3 Velocity(Id body) const;
    void SetVelocity(Id body, Vector3 velocity);
    Vector3 AngularVelocity(Id body) const;
    void SetAngularVelocity(Id body, Vector3 velocity);
    Vector3 WorldCenterOfMass(Id body) const;
    Vector3 LocalCenterOfMass(Id body) const;
    Vector3 InertiaTensor(Id body) const;
    void AddForce(Id body, Vector3 force, ForceKind kind);
    void AddTorque(Id body, Vector3 torque, ForceKind kind);
    Vector3 PointVelocity(Id body, Vector3 worldPoint) const;

    // Colliders. With `body` set, a solid collider becomes part of that body, posed by `localPose`
    // (the collider owner relative to the body owner); triggers and meshes then follow the body.
    Id AddCollider(void* owner, const ColliderDesc& desc, const Pose& pose, Id body, const Pose& localPose);
    void RemoveCollider(Id collider);
    // Only for a collider of no body: takes it out of every pair, ray and query while keeping its
    // record, so hiding and showing it again allocates nothing. False when the collider cannot be.
    bool SetColliderEnabled(Id collider, bool enabled);
    void SetColliderPose(Id collider, const Pose& pose);
    Id ColliderBody(Id collider) const;

    // Moves the world by one step of dt seconds. Contact changes are appended to Events().
    void Step(float dt);

    // `ignoredOwner`: the owner of a body whose colliders the ray does not see (none when null).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 RayHitInfo& hit, const void* ignoredOwner = nullptr) const;
    // Every hit along the ray, nearest first.
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                    bool hitTriggers, std::vector<RayHitInfo>& hits) const;

    // Contact changes since the last Clear, in a fixed order: per step, by pair of collider ids.
    std::vector<ContactEvent>& Events() { return _events; }

    bool Empty() const;
    size_t BodyCount() const;
    size_t ColliderCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    std::vector<ContactEvent> _events;
};

} // namespace Runtime::detail
