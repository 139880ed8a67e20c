/*
 * Implements the vector operations that turn or smooth over time. The rotating ones split each
 * input into a length and a unit direction, turn the direction about an axis from TurnAxis() and
 * then scale it by a separately computed length. Inputs too short to have a direction fall back to
 * straight-line movement. SmoothDamp() instead works on the offset from the target and keeps its
 * state in the caller's velocity.
 */
#include "runtime/math/Vector3.h"

namespace Runtime
{

namespace
{

// Any unit vector perpendicular to v (v unit length).
Vector3 AnyPerpendicular(Vector3 v)
{
    // Switches to Up when v lies close to the X axis, where a cross product with Right would
    // nearly vanish.
    const Vector3 other = Mathf::Abs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, other).Normalized();
}

// Rotates unit vector v about unit axis by angle radians (Rodrigues).
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The last term restores the part of v along the axis, which the turn must leave unchanged;
    // axis has to be unit length for this.
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Axis that turns a onto b (both unit), perpendicular when they are opposite.
Vector3 TurnAxis(Vector3 a, Vector3 b)
{
    const Vector3 axis = Vector3::Cross(a, b);
    // A tiny cross product means the directions are parallel or opposite and define no plane, so a
    // perpendicular is picked instead.
    if (axis.SqrMagnitude() > 1e-12f)
    {
        return axis.Normalized();
    }
    return AnyPerpendicular(a);
}

} // namespace

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x), the decay of a critically damped spring.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // Limits the length of the whole offset, not each axis: maxSpeed 10 and smoothTime 0.5 allow 5
    // units.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Moves the working target to match the clamped offset; the real one stays in originalTarget
    // for the overshoot test.
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Do not overshoot.
    if (Dot(originalTarget - current, result - originalTarget) > 0.0f)
    {
        // Going from 0 to 10, a result of 10.2 gives 10 * 0.2 > 0, so it snaps to 10 and the
        // velocity is cleared.
        result = originalTarget;
        velocity = Zero();
    }
    return result;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude)
{
    const float lc = current.Magnitude();
    const float lt = target.Magnitude();
    const float length = Mathf::MoveTowards(lc, lt, maxMagnitude);
    // Without a usable direction the angle limit cannot apply; only maxMagnitude does.
    if (lc < 1e-6f || lt < 1e-6f)
    {
        return MoveTowards(current, target, maxMagnitude);
    }
    const Vector3 a = current / lc;
    const Vector3 b = target / lt;
    const float angle = std::acos(Mathf::Clamp(Dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians)
    {
        return b * length;
    }
    return RotateAbout(a, TurnAxis(a, b), maxRadians) * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t)
{
    const float la = a.Magnitude();
    const float lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f)
    {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 da = a / la;
    const Vector3 db = b / lb;
    const float angle = std::acos(Mathf::Clamp(Dot(da, db), -1.0f, 1.0f));
    const float length = Mathf::LerpUnclamped(la, lb, t);
    // The turn axis is ill-defined for nearly equal directions, so they are blended linearly and
    // renormalised.
    if (angle < 1e-5f)
    {
        return LerpUnclamped(da, db, t).Normalized() * length;
    }
    // For directions 90 degrees apart with lengths 2 and 4, t = 0.5 turns 45 degrees and gives
    // length 3.
    return RotateAbout(da, TurnAxis(da, db), angle * t) * length;
}

} // namespace Runtime
