/*
 * Provides tolerant comparisons for vectors, rotations and angles that return a gtest assertion
 * result, so a failing EXPECT_TRUE prints the values involved rather than just false.
 */
#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

#include <gtest/gtest.h>

// Component-wise closeness with a readable failure message.
inline ::testing::AssertionResult Near(Runtime::Vector3 a, Runtime::Vector3 b, float tol = 1e-4f)
{
    // A NaN component makes its comparison false, so it ends up as a failure rather than passing
    // unnoticed.
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(Runtime::Quaternion a, Runtime::Quaternion b,
                                               float tolDeg = 0.01f)
{
    const float angle = Runtime::Quaternion::Angle(a, b);
    if (angle <= tolDeg)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: (" << a.x << ", " << a.y << ", " << a.z << ", "
           << a.w << ") vs (" << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// Equal as angles: a == b modulo 360.
inline ::testing::AssertionResult SameAngle(float a, float b, float tol = 1e-3f)
{
    // The remainder lies between -180 and 180, so angles on either side of the wrap compare as
    // close: 359 and -1 differ by 360, which leaves 0.
    const float d = std::abs(std::remainder(a - b, 360.0f));
    if (d <= tol)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " vs " << b << " (mod 360)";
}
