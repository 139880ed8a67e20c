/*
 * Provides a two-float value type whose arithmetic returns new vectors, with the compound
 * operators and Normalize() writing those results back. Lengths, distances and limits build on
 * SqrMagnitude(), so comparisons can stay squared and take a root only when a direction is needed.
 * Angles are returned in degrees, and SignedAngle() combines Angle() with the sign of Cross().
 */
#pragma once

#include "runtime/math/Mathf.h"

namespace Runtime
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 selects x and any other value selects y, so callers must keep i to 0 or 1.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when the vector is too short to have a direction.
    Vector2 Normalized() const
    {
        const float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Compares components exactly, without a tolerance; a vector holding NaN is unequal even to
    // itself.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b is counter-clockwise of a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Values of t outside [0, 1] extrapolate: from 2 to 6, t = 0.25 gives 3 and t = 1.5 gives 8.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Quarter turn counter-clockwise: Right becomes Up.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The normal must be unit length. For dir (1, -1) and normal (0, 1) the dot is -1, so the
    // result is (1, 1).
    static constexpr Vector2 Reflect(Vector2 dir, Vector2 normal)
    {
        return dir - normal * (2.0f * Dot(dir, normal));
    }

    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta)
    {
        const Vector2 d = target - current;
        const float sq = d.SqrMagnitude();
        // The zero test prevents a division by zero below. The sign test matters because squaring
        // would make a negative maxDelta look like reach; a negative value instead moves away from
        // target.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta))
        {
            return target;
        }
        return current + d / std::sqrt(sq) * maxDelta;
    }

    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        const float sq = v.SqrMagnitude();
        // Scaling happens only when sq is above a square, so the divisor is never zero. With
        // maxLength 5, (6, 8) becomes (3, 4).
        return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
    }

    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector2 from, Vector2 to)
    {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f)
        {
            return 0.0f;
        }
        // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        // From (1, 0) to (0, -1) the cross is -1, giving -90.
        return Angle(from, to) * Mathf::Sign(Cross(from, to));
    }
};

constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

} // namespace Runtime
