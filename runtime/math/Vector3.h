/*
 * Provides the three-float value type for positions, directions and scales, with its frame
 * conventions built into the named directions and Cross(). Simple operations are inline and return
 * new vectors, while the smoothing and spherical ones are only declared here. Clamped
 * interpolation forwards to the unclamped form, and length limits compare squared values before
 * taking a root. Angle() and SignedAngle() use degrees, whereas RotateTowards() takes radians.
 */
#pragma once

#include "runtime/math/Mathf.h"
#include "runtime/math/Vector2.h"

namespace Runtime
{

// Left-handed, Y up, Z forward, X right.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets two floats make a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Explicit because the conversion discards z.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    // Starting value for a running Min(): the first finite point replaces each component.
    // NegativeInfinity() does the same for Max().
    static constexpr Vector3 PositiveInfinity()
    {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 NegativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Index 0 is x, 1 is y and any other value is z, so callers must keep i within 0 to 2.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when the vector is too short to have a direction.
    Vector3 Normalized() const
    {
        const float m = Magnitude();
        // The threshold also keeps a zero length out of the divisions; (0, 3, 4) has length 5 and
        // gives (0, 0.6, 0.8).
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison with no tolerance, so values that differ only by rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Up, Forward) == Right in this left-handed frame.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        // Order matters: swapping a and b negates the result.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may equal neither input: (1, 5, 2) and (3, 0, 4) give (1,
    // 0, 2).
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Leaves t unrestricted, so values below 0 or above 1 continue along the line beyond a or b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Mirrors dir in the plane that normal is perpendicular to. The normal must be unit length,
    // otherwise the part removed is scaled by its squared length.
    static constexpr Vector3 Reflect(Vector3 dir, Vector3 normal)
    {
        return dir - normal * (2.0f * Dot(dir, normal));
    }

    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta)
    {
        const Vector3 d = target - current;
        const float sq = d.SqrMagnitude();
        // Returning target itself ends the movement exactly, without rounding drift, and covers
        // the zero distance that would divide by zero below. A negative maxDelta skips the reach
        // test and moves away.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta))
        {
            return target;
        }
        // From the origin to (0, 3, 4) with maxDelta 1, the distance is 5 and the step is (0, 0.6,
        // 0.8).
        return current + d / std::sqrt(sq) * maxDelta;
    }

    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        const float sq = v.SqrMagnitude();
        // Squaring loses the sign, so maxLength is expected to be non-negative. Vectors within the
        // limit are returned unchanged.
        return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
    }

    // The part of v along onNormal (which need not be unit length); zero for a degenerate normal.
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        const float sq = onNormal.SqrMagnitude();
        if (sq < 1e-15f)
        {
            return Zero();
        }
        // Dividing by the squared length makes up for a normal that is not unit: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 = 1.5 times the normal, or (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along the normal; a degenerate normal projects to zero, so v comes back
    // unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector3 from, Vector3 to)
    {
        // Catches a zero or very short input, which has no angle, before the division.
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f)
        {
            return 0.0f;
        }
        // The clamp absorbs rounding that would put the cosine outside the domain of acos and
        // yield NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, positive when the turn is clockwise looking along axis
    // (e.g. Forward to Right about Up is +90).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        // The axis decides only the sign; the size is the full angle between the vectors, not one
        // measured in the plane around axis. Forward to Right has cross product Up, so about Down
        // the result is -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Per-axis Mathf::SmoothDamp; velocity carries state between calls.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Rotates current towards target by at most maxRadians and changes its length by at most maxMagnitude.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude);
    // Spherical interpolation of direction and linear of length.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // With t outside [0, 1] the turn continues past either end and the length extrapolates too.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

} // namespace Runtime
