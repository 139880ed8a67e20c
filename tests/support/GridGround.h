#pragma once

#include "runtime/physics/CollisionMesh.h"

#include <memory>

namespace TestSupport
{
// A square of cells × cells quads, two triangles each, `size` metres across and centred on `center`;
// a vertex at (x, z) stands at center.y + height(x, z). Ground for physics tests and benchmarks.
template <class Height>
std::shared_ptr<Runtime::CollisionMesh> GridGround(float size, int cells, Runtime::Vector3 center,
                                                   Height height)
{
    auto mesh = std::make_shared<Runtime::CollisionMesh>();
    const float step = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
        {
            const float px = center.x - size / 2 + static_cast<float>(x) * step;
            const float pz = center.z - size / 2 + static_cast<float>(z) * step;
            mesh->vertices.push_back({px, center.y + height(px, pz), pz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
        {
            const int i = z * (cells + 1) + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
        }
    return mesh;
}

// Flat at center.y.
inline std::shared_ptr<Runtime::CollisionMesh> GridGround(float size, int cells, Runtime::Vector3 center = {})
{
    return GridGround(size, cells, center, [](float, float) { return 0.0f; });
}
} // namespace TestSupport
