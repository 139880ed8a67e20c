#pragma once

#include "runtime/math/Vector3.h"

#include <array>

namespace Runtime
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint
{
    Vector3 point;
    // Points out of the other collider, towards this one.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as seen by one side, handed to OnCollisionEnter/Stay/Exit. The pointers name the other
// side and are valid for the duration of the call only (hold a Ref to keep one).
struct Collision
{
    static constexpr int MaxContacts = 8;

    // The other collider, its rigid body (null for a static one), and the object the contact is
    // reported for: the other body's object when there is one, else the other collider's.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Impulse on this side, in N·s. On enter it covers the whole impact; on stay, the step; zero on exit.
    Vector3 impulse;
    // Velocity of the other side minus this side's as they met (m/s).
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, MaxContacts> contacts{};

    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace Runtime
