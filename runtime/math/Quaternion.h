#pragma once

#include "runtime/math/Mathf.h"
#include "runtime/math/Vector3.h"

namespace Runtime
{

// Unit quaternion rotation. Angles in degrees. Euler angles apply Z first, then X, then Y
// (roll, pitch, yaw) in the left-handed Y-up frame, so Euler(0, 90, 0) turns Forward into Right.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles that Euler() maps back to this rotation, each in [0, 360). Pitch is taken in
    // [-90, 90] (so 270..360 or 0..90); at the poles roll is reported as 0.
    Vector3 EulerAngles() const;

    // Rotation by angle degrees about axis (need not be unit length; zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Rotation whose Forward is `forward` and whose Up is as close to `up` as possible.
    // Zero forward gives identity; forward parallel to up turns Forward onto it by the shortest arc.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation turning direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter path; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Rotates from towards to by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    static Quaternion Inverse(Quaternion q);
    Quaternion Inverse() const { return Inverse(*this); }
    // Unit length, or identity when the quaternion is degenerate.
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }

    // lhs * rhs applies rhs first, then lhs.
    constexpr Quaternion operator*(Quaternion r) const
    {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y - x * r.z + y * r.w + z * r.x,
                w * r.z + x * r.y - y * r.x + z * r.w, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    // Rotates v.
    constexpr Vector3 operator*(Vector3 v) const
    {
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    Quaternion& operator*=(Quaternion r) { return *this = *this * r; }
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace Runtime
