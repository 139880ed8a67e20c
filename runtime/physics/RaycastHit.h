#pragma once

#include "runtime/math/Vector3.h"

namespace Runtime
{

class Collider;
class Rigidbody;
class Transform;

// What a ray cast found. The pointers are valid until the end of the frame at most; hold a Ref to keep one.
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The body's transform when the collider belongs to one, else the collider's.
    Transform* transform = nullptr;
    // For mesh colliders, the triangle hit; -1 otherwise.
    int triangleIndex = -1;
};

} // namespace Runtime
