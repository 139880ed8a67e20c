#pragma once

#include "runtime/physics/CollisionMesh.h"

#include <cmath>
#include <memory>

// A square of cells × cells quads, size metres across, centred on the origin, rolling gently by
// amplitude metres: ground for the physics benchmarks.
inline std::shared_ptr<Runtime::CollisionMesh> WavyGround(int cells, float size, float amplitude)
{
    auto mesh = std::make_shared<Runtime::CollisionMesh>();
    const float step = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
        {
            const float px = -size / 2 + static_cast<float>(x) * step;
            const float pz = -size / 2 + static_cast<float>(z) * step;
            mesh->vertices.push_back({px, amplitude * std::sin(px * 0.05f) * std::cos(pz * 0.05f), pz});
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
