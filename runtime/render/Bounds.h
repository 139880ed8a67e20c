#pragma once

#include "runtime/math/Matrix4x4.h"
#include "runtime/math/Vector3.h"

#include <algorithm>

namespace Runtime
{

// Axis-aligned box by centre and half-size.
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    void Encapsulate(Vector3 point)
    {
        *this = FromMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }

    // The box around this one after the matrix (a TRS or any affine transform).
    Bounds Transformed(const Matrix4x4& m) const
    {
        const Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row)
        {
            e[row] = std::abs(m(row, 0)) * extents.x + std::abs(m(row, 1)) * extents.y +
                     std::abs(m(row, 2)) * extents.z;
        }
        return {c, e};
    }
};

} // namespace Runtime
