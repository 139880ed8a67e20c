/*
 * Checks matrix layout, composition, inversion, and the camera and projection matrices. Most
 * expectations are worked out by another route, such as applying scale, rotation and translation
 * by hand or multiplying by the inverse, so a mistake in one path does not confirm itself. The
 * conventions fixed here are column vectors in column-major storage, a view space that looks down
 * -Z, and clip depth from -1 at the near plane to 1 at the far plane.
 */
#include "runtime/math/Matrix4x4.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

using Runtime::Matrix4x4;
using Runtime::Quaternion;
using Runtime::Vector3;
using Runtime::Vector4;

namespace
{

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f)
{
    // Stops at the first element that differs and reports its storage index, which is row + 4 *
    // column.
    for (int i = 0; i < 16; ++i)
    {
        if (std::abs(a.m[i] - b.m[i]) > tol)
        {
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Matrix4x4, ColumnMajorLayout)
{
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // The translation is the fourth column: row 0 of column 3 is stored at 0 + 4 * 3 = 12.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
}

TEST(Matrix4x4, TrsMatchesScaleThenRotateThenMove)
{
    const Vector3 pos(1, -2, 3);
    const Quaternion rot = Quaternion::Euler(30, 60, -15);
    // Uneven scale makes the order matter; with a uniform one, swapping scale and rotation would
    // go unnoticed.
    const Vector3 scale(2, 0.5f, 3);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0.3f, 1.7f, -2.2f);
    EXPECT_TRUE(Near(m.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    // A vector is a direction, so the translation is left out, unlike for the two point versions
    // above.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(SameRotation(m.Rotation(), rot));
    EXPECT_TRUE(Near(m.LossyScale(), scale));
    EXPECT_EQ(m.GetPosition(), pos);

    // The rightmost factor acts on the point first, so this reads as scale, then rotate, then
    // move.
    const Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(NearMatrix(composed, m));
}

TEST(Matrix4x4, Inverse)
{
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100),
        Matrix4x4::CameraView({5, 1, -2}, Quaternion::Euler(15, -40, 0)),
    };
    for (const Matrix4x4& m : cases)
    {
        // Both orders are checked, over affine matrices as well as a perspective one whose last
        // row is not 0, 0, 0, 1.
        EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity()));
        EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::Identity()));
    }
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
    // A zero scale on one axis makes the determinant 0; the result is then the zero matrix, not
    // infinities or NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, CameraViewLooksDownMinusZ)
{
    // A camera at z = -10 looking forward sees the origin 10 units in front (view z = -10).
    EXPECT_TRUE(Near(Matrix4x4::CameraView({0, 0, -10}, Quaternion::Identity()).MultiplyPoint({0, 0, 0}),
                     Vector3(0, 0, -10)));
    // Turned right, a point on +X is straight ahead; a point ahead of the old forward is to the left.
    const Matrix4x4 v = Matrix4x4::CameraView(Vector3::Zero(), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(v.MultiplyPoint({5, 0, 0}), Vector3(0, 0, -5)));
    EXPECT_TRUE(Near(v.MultiplyPoint({0, 0, 5}), Vector3(-5, 0, 0)));
    // The view is the inverse of the camera's pose followed by a flip of Z, which turns forward +Z
    // into the -Z that the projections expect.
    EXPECT_TRUE(NearMatrix(v, Matrix4x4::Scale({1, 1, -1}) *
                                  Matrix4x4::TRS({}, Quaternion::Euler(0, 90, 0), {1, 1, 1}).Inverse()));
}

TEST(Matrix4x4, Projections)
{
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    // Near and far are given as positive distances, but the points lie at negative z: -1 maps to
    // depth -1 and -100 to depth 1.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), Vector3(0, 0, 1), 1e-3f));
    // 90 degrees vertical: the top edge at distance d is at y = d; aspect 2 doubles the width.
    EXPECT_TRUE(Near(p.MultiplyPoint({4, 2, -2}), Vector3(1, 1, p.MultiplyPoint({0, 0, -2}).z)));

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -1}), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -11}), Vector3(1, 1, 1)));
    // With 90 degrees and a near distance of 1, the half height is tan(45) * 1 = 1, which gives
    // the bounds of -1 and 1.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Frustum(-1, 1, -1, 1, 1, 100), Matrix4x4::Perspective(90, 1, 1, 100)));
}

TEST(Matrix4x4, LookAtPlacesAnObject)
{
    const Vector3 from(1, 2, 3);
    const Vector3 to(4, 2, 7);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to);
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), (to - from).Normalized()));
    // The offset (3, 0, 4) has length 5, so five units along the object's forward land exactly on
    // the target.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Forward() * 5.0f), to));
    // Both points share the same height, so the object only turns about Y and its up stays the
    // world's up.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up()), Vector3::Up()));
}

TEST(Matrix4x4, MultiplyComposes)
{
    const Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({0, 3, 0}, Quaternion::Euler(45, 0, 0), {1, 1, 1});
    const Vector3 p(1, 2, 3);
    // The product applies b first and a second.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    EXPECT_EQ(Matrix4x4::Identity() * a, a);
    constexpr Matrix4x4 id = Matrix4x4::Identity();
    // Evaluated while compiling, so the build fails if the identity stops being usable in constant
    // expressions.
    static_assert(id.m[0] == 1.0f && id.m[1] == 0.0f);
}
