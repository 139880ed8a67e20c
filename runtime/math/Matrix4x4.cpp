/*
 * Builds transform, camera and projection matrices and takes them apart again. TRS is the core
 * builder: Rotate and LookAt call it, and CameraView inverts the result of Rotate by hand. The
 * projections fill a zeroed matrix directly and expect the view space CameraView produces.
 * Determinant and Inverse share one set of 2x2 minors computed in double.
 */
#include "runtime/math/Matrix4x4.h"

namespace Runtime
{

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r = Identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    return TRS(Vector3::Zero(), q, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale)
{
    // The formulas assume a unit quaternion, as nothing here divides by its length. Each column
    // takes one scale component, so scale applies before rotation. A 90 degree turn about Z has zz
    // = wz = 0.5, so m[0] is 0 and m[1] is 1: X maps to Y.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::CameraView(Vector3 position, Quaternion rotation)
{
    // Inverse of the rigid camera transform is R^T and -R^T p; then flip Z into view space.
    const Matrix4x4 rot = Rotate(rotation);
    // The transpose equals the inverse only while rotation is a unit quaternion.
    Matrix4x4 r = rot.Transpose();
    const Vector3 t = r.MultiplyVector(position);
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    // Row 2 is negated after the translation is in place, because m[14] must flip with it. An
    // unrotated camera at z = -10 gets m[14] = 10, then -10, so the world origin lies 10 units
    // down -Z.
    for (int c = 0; c < 4; ++c)
    {
        r.m[c * 4 + 2] = -r.m[c * 4 + 2];
    }
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // After the divide by w, which m[11] sets to -z, near maps to -1 and far to 1. With near 1 and
    // far 3, m[10] is -2 and m[14] is -3, so z = -3 gives 3 / 3. zNear and zFar must differ.
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return r;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    r.m[0] = 2.0f * zNear / (right - left);
    r.m[5] = 2.0f * zNear / (top - bottom);
    r.m[8] = (right + left) / (right - left);
    r.m[9] = (top + bottom) / (top - bottom);
    r.m[10] = -(zFar + zNear) / (zFar - zNear);
    r.m[11] = -1.0f;
    r.m[14] = -2.0f * zFar * zNear / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    // w stays 1 here, so the shift sits in the translation column. With left 0 and right 800, m[0]
    // is 0.0025 and m[12] is -1, and x = 800 lands on 1.
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
    {
        for (int row = 0; row < 4; ++row)
        {
            r.m[row * 4 + c] = m[c * 4 + row];
        }
    }
    return r;
}

namespace
{

// The 2x2 sub-determinants shared by the determinant and the inverse.
struct Minors
{
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. Indices 0 to 5 stand
    // for the column pairs 01, 02, 03, 12, 13 and 23.
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& a)
{
    auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    Minors n{};
    n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

double Det(const Minors& n)
{
    // Each s is paired with the c of the two columns it does not use, so the indices add up to 5.
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

} // namespace

float Matrix4x4::Determinant() const
{
    return static_cast<float>(Det(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::Inverse() const
{
    const Minors n = ComputeMinors(*this);
    const double det = Det(n);
    // Among finite determinants only an exact zero counts as singular; a nearly singular matrix is
    // still inverted and may give huge values.
    if (det == 0.0 || !std::isfinite(det))
    {
        return Zero();
    }
    const double inv = 1.0 / det;
    auto e = [&](int r, int c) { return static_cast<double>((*this)(r, c)); };
    Matrix4x4 r;
    // v is the cofactor of the transposed position, so no separate transpose is needed.
    auto set = [&](int row, int col, double v) { r(row, col) = static_cast<float>(v * inv); };
    set(0, 0, e(1, 1) * n.c5 - e(1, 2) * n.c4 + e(1, 3) * n.c3);
    set(0, 1, -e(0, 1) * n.c5 + e(0, 2) * n.c4 - e(0, 3) * n.c3);
    set(0, 2, e(3, 1) * n.s5 - e(3, 2) * n.s4 + e(3, 3) * n.s3);
    set(0, 3, -e(2, 1) * n.s5 + e(2, 2) * n.s4 - e(2, 3) * n.s3);
    set(1, 0, -e(1, 0) * n.c5 + e(1, 2) * n.c2 - e(1, 3) * n.c1);
    set(1, 1, e(0, 0) * n.c5 - e(0, 2) * n.c2 + e(0, 3) * n.c1);
    set(1, 2, -e(3, 0) * n.s5 + e(3, 2) * n.s2 - e(3, 3) * n.s1);
    set(1, 3, e(2, 0) * n.s5 - e(2, 2) * n.s2 + e(2, 3) * n.s1);
    set(2, 0, e(1, 0) * n.c4 - e(1, 1) * n.c2 + e(1, 3) * n.c0);
    set(2, 1, -e(0, 0) * n.c4 + e(0, 1) * n.c2 - e(0, 3) * n.c0);
    set(2, 2, e(3, 0) * n.s4 - e(3, 1) * n.s2 + e(3, 3) * n.s0);
    set(2, 3, -e(2, 0) * n.s4 + e(2, 1) * n.s2 - e(2, 3) * n.s0);
    set(3, 0, -e(1, 0) * n.c3 + e(1, 1) * n.c1 - e(1, 2) * n.c0);
    set(3, 1, e(0, 0) * n.c3 - e(0, 1) * n.c1 + e(0, 2) * n.c0);
    set(3, 2, -e(3, 0) * n.s3 + e(3, 1) * n.s1 - e(3, 2) * n.s0);
    set(3, 3, e(2, 0) * n.s3 - e(2, 1) * n.s1 + e(2, 2) * n.s0);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 r = *this * Vector4(p, 1.0f);
    // A w of 0 has no finite point, so the coordinates are returned undivided.
    const float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Quaternion Matrix4x4::Rotation() const
{
    // LookRotation normalises forward and rebuilds the other axes by cross products, which drops
    // the scale; the X column is not read.
    const Vector3 forward(m[8], m[9], m[10]);
    const Vector3 up(m[4], m[5], m[6]);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const
{
    // Lengths carry no sign, so a scale of -2 reads back as 2.
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}

} // namespace Runtime
