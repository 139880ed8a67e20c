#pragma once

#include "tests/support/GridGround.h"

#include <cmath>
#include <memory>

// A square of cells × cells quads, size metres across, centred on the origin, rolling gently by
// amplitude metres: ground for the physics benchmarks.
inline std::shared_ptr<Runtime::CollisionMesh> WavyGround(int cells, float size, float amplitude)
{
    return TestSupport::GridGround(size, cells, {},
                                   [amplitude](float x, float z)
                                   { return amplitude * std::sin(x * 0.05f) * std::cos(z * 0.05f); });
}
