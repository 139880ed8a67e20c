#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"
#include "runtime/math/Vector4.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

using Runtime::Vector2;
using Runtime::Vector3;
using Runtime::Vector4;

TEST(Vector3, LeftHandedCrossAndSignedAngle)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Up()), Vector3::Left());
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Back(), Vector3::Up()), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
}

TEST(Vector3, LengthsAndProjections)
{
    const Vector3 v(3, 4, 0);
    EXPECT_EQ(v.Magnitude(), 5.0f);
    EXPECT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(v.Normalized(), Vector3(0.6f, 0.8f, 0)));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(v, 1.0f), Vector3(0.6f, 0.8f, 0)));
    EXPECT_EQ(Vector3::ClampMagnitude(v, 10.0f), v);
    EXPECT_TRUE(Near(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 2, 0)), Vector3(0, 3, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::Up()), Vector3(2, 0, 4)));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 1, 3)), 2.0f);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
}

TEST(Vector3, InterpolationAndMoveTowards)
{
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3(2, 4, 6), 2.0f), Vector3(4, 8, 12));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0)));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1, 0, 0), 3.0f), Vector3(1, 0, 0));

    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(
        Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f), Vector3(h, 0, h) * 2.0f));
    // Opposite directions still turn through a perpendicular rather than collapsing to zero.
    EXPECT_NEAR(Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f).Magnitude(), 1.0f, 1e-4f);
    const Vector3 turned =
        Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 45.0f * Runtime::Mathf::Deg2Rad, 0);
    EXPECT_TRUE(Near(turned, Vector3(h, 0, h)));
}

TEST(Vector3, SmoothDampSettles)
{
    Vector3 pos = Vector3::Zero();
    Vector3 vel = Vector3::Zero();
    const Vector3 target(3, -2, 5);
    for (int i = 0; i < 300; ++i)
    {
        pos = Vector3::SmoothDamp(pos, target, vel, 0.2f, Runtime::Mathf::Infinity, 0.02f);
    }
    EXPECT_TRUE(Near(pos, target, 1e-3f));
}

TEST(Vector2, AnglesAndBasics)
{
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_EQ(Vector2(1, 2) * 2.0f, Vector2(2, 4));
    EXPECT_EQ(2.0f * Vector2(1, 2), Vector2(2, 4));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
}

TEST(Vector4, Basics)
{
    const Vector4 v(1, 2, 3, 4);
    EXPECT_EQ(Vector4::Dot(v, Vector4::One()), 10.0f);
    EXPECT_EQ(v + v, v * 2.0f);
    EXPECT_EQ(static_cast<Vector3>(v), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
    EXPECT_NEAR(v.Normalized().Magnitude(), 1.0f, 1e-6f);
}
