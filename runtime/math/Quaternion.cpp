#include "runtime/math/Quaternion.h"

#include <cmath>

namespace Runtime
{

namespace
{

// Maps an angle in degrees from (-180, 180] into [0, 360); float rounding must never yield 360 itself.
float WrapDegrees(double deg)
{
    const double r = deg < 0.0 ? deg + 360.0 : deg;
    float f = static_cast<float>(r);
    if (f >= 360.0f)
    {
        f = 0.0f;
    }
    return f;
}

// The terms are accurate to double precision; a float atan2 keeps all of it that a float angle can hold.
double Atan2(double y, double x)
{
    return std::atan2(static_cast<float>(y), static_cast<float>(x));
}

// Quaternion of the rotation matrix whose columns are the rotated X, Y and Z axes.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2)
{
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    // In double: near the poles the float matrix terms lose too much.
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12)
    {
        return Vector3::Zero();
    }
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Rotation matrix R = Ry * Rx * Rz; the terms we need.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    constexpr double toDeg = 180.0 / 3.14159265358979323846;

    // atan2 rather than asin: asin loses precision next to +-90 degrees.
    const double cosPitchRaw = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = Atan2(-m12, cosPitchRaw);
    const double pitchNorm = std::sqrt(m12 * m12 + cosPitchRaw * cosPitchRaw);
    const double sa = -m12 / pitchNorm;
    const double ca = cosPitchRaw / pitchNorm;
    // Yaw from the Z column, unless it points straight up or down (gimbal lock): then yaw and roll
    // share one axis and yaw takes it all.
    double ys = m02, yc = m22;
    double yawNorm = std::sqrt(ys * ys + yc * yc);
    if (yawNorm <= 1e-6)
    {
        ys = -m20;
        yc = m00;
        yawNorm = std::sqrt(ys * ys + yc * yc);
    }
    const double yaw = Atan2(ys, yc);
    const double sb = yawNorm > 0.0 ? ys / yawNorm : 0.0;
    const double cb = yawNorm > 0.0 ? yc / yawNorm : 1.0;
    // Roll from what is left once pitch and yaw are undone: Rz = (Ry * Rx)^T * R. Well conditioned
    // near the poles, where the direct terms are all tiny.
    const double rz00 = cb * m00 - sb * m20;
    const double rz10 = sb * sa * m00 + ca * m10 + cb * sa * m20;
    const double roll = Atan2(rz10, rz00);
    return {WrapDegrees(pitch * toDeg), WrapDegrees(yaw * toDeg), WrapDegrees(roll * toDeg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis)
{
    const Vector3 a = axis.Normalized();
    if (a.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const
{
    const Quaternion q = Normalized();
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = s > 1e-7f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::Right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f)
    {
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 right = r.Normalized();
    const Vector3 u = Vector3::Cross(f, right);
    return FromBasis(right, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f)
    {
        // Opposite: half a turn about any perpendicular axis.
        const Vector3 other = Mathf::Abs(a.x) < 0.9f ? Vector3::Right() : Vector3::Up();
        return AngleAxis(180.0f, Vector3::Cross(a, other));
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // atan2 of the relative rotation stays accurate for tiny angles, where acos(dot) does not.
    const Quaternion r = Inverse(a) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    if (d < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f)
    {
        return LerpUnclamped(a, b, t);
    }
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    const float sb = Dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float n = Dot(q, q);
    if (n == 0.0f)
    {
        return Identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f)
    {
        return Identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

} // namespace Runtime
