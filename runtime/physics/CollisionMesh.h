#pragma once

#include "runtime/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Runtime
{

// Triangles for a MeshCollider, in the collider object's local space. Shared and never changed once
// handed to a collider (the physics world reads the arrays in place).
struct CollisionMesh
{
    std::vector<Vector3> vertices;
    // Three indices per triangle.
    std::vector<int32_t> indices;
};

} // namespace Runtime
