#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"
#include "runtime/math/Vector4.h"

namespace Runtime
{

// 4x4 matrix, column-major (m[column * 4 + row]), ready for glUniformMatrix4fv without transposing.
// Transform matrices act on column vectors: M * v, so A * B applies B first.
struct Matrix4x4
{
    float m[16] = {};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr const float* Data() const { return m; }

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity()
    {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, Vector4 v)
    {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr void SetRow(int r, Vector4 v)
    {
        m[r] = v.x;
        m[4 + r] = v.y;
        m[8 + r] = v.z;
        m[12 + r] = v.w;
    }

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // Placement of an object at `from` whose Forward looks at `to` (not a view matrix; see CameraView).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::Up());
    // World-to-camera matrix for a camera at position with rotation: the camera looks down its
    // Forward; the result is the right-handed view space (looking down -Z) that Perspective and
    // Ortho expect.
    static Matrix4x4 CameraView(Vector3 position, Quaternion rotation);
    // OpenGL-style projections (clip z in [-w, w]) of a view space looking down -Z.
    // fovYDeg is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // General inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsIdentity() const { return *this == Identity(); }

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform, ignoring the bottom row (faster; right for TRS matrices).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const
    {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation part of a TRS matrix (scale removed).
    Quaternion Rotation() const;
    // Length of each basis column of a TRS matrix.
    Vector3 LossyScale() const;

    constexpr Vector4 operator*(Vector4 v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    constexpr Matrix4x4 operator*(const Matrix4x4& b) const
    {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
        {
            for (int row = 0; row < 4; ++row)
            {
                r.m[c * 4 + row] = m[row] * b.m[c * 4] + m[4 + row] * b.m[c * 4 + 1] +
                                   m[8 + row] * b.m[c * 4 + 2] + m[12 + row] * b.m[c * 4 + 3];
            }
        }
        return r;
    }
    constexpr bool operator==(const Matrix4x4&) const = default;
};

} // namespace Runtime
