#include "runtime/math/Quaternion.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

using Runtime::Quaternion;
using Runtime::Vector3;

TEST(Quaternion, HandednessAndEulerOrder)
{
    struct Case
    {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // positive pitch looks down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // positive roll turns Right to Up
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  // X before Y
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},    // Z before Y
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()}, // Z before X
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out))
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 90, 0),
                             Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, EulerAnglesRoundTripCanonicalTriples)
{
    // Pitch within (-90, 90): the triple itself comes back (mod 360).
    const Vector3 cases[] = {{0, 0, 0},        {10, 20, 30},       {-30, 45, -60},      {89.9f, 30, 20},
                             {-89.9f, 200, 5}, {45, 180, 270},     {359.9f, 0.1f, 180}, {30, 400, -20},
                             {0, -90, 0},      {1, 359.99f, 0.01f}};
    for (const Vector3& e : cases)
    {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        EXPECT_TRUE(SameAngle(back.x, e.x, 2e-3f) && SameAngle(back.y, e.y, 2e-2f) &&
                    SameAngle(back.z, e.z, 2e-2f))
            << e.x << "," << e.y << "," << e.z << " -> " << back.x << "," << back.y << "," << back.z;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    EXPECT_TRUE(Near(Quaternion::Euler(0, -90, 0).EulerAngles(), Vector3(0, 270, 0), 1e-3f));
}

TEST(Quaternion, EulerAnglesAtTheGimbalPoles)
{
    // Straight up or down: yaw and roll share an axis; the rotation must survive, roll reads 0.
    const Vector3 cases[] = {{90, 30, 0}, {90, 0, 40}, {-90, 45, 10}, {270, 10, 0}, {90, 123, 77}};
    for (const Vector3& e : cases)
    {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.02f)) << e.x << "," << e.y << "," << e.z;
        EXPECT_TRUE(SameAngle(back.z, 0.0f, 0.05f)) << back.z;
    }
}

TEST(Quaternion, EulerAnglesRoundTripSweep)
{
    // Any rotation maps back to an equivalent one, pitch in [-90, 90].
    std::uint32_t s = 12345;
    auto next = [&]
    {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f * 720.0f - 360.0f;
    };
    for (int i = 0; i < 2000; ++i)
    {
        const Quaternion q = Quaternion::Euler(next(), next(), next());
        const Vector3 back = q.EulerAngles();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.02f)) << i;
        ASSERT_TRUE(back.x <= 90.001f || back.x >= 269.999f) << back.x;
    }
}

TEST(Quaternion, LookRotation)
{
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0)));
    // Looking 45 degrees down.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));

    const Vector3 dir = Vector3(3, 2, -1);
    const Quaternion q = Quaternion::LookRotation(dir * 5.0f, Vector3::Up());
    EXPECT_TRUE(Near(q * Vector3::Forward(), dir.Normalized()));
    // Up stays in the plane of forward and world up, on the upper side.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::Up()).y, 0.0f);

    // Custom up rolls the frame.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
                     Vector3::Right()));
    // Degenerate inputs stay finite.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(Quaternion, FromToRotation)
{
    struct Case
    {
        Vector3 from, to;
    };
    const Case cases[] = {{Vector3::Forward(), Vector3::Right()},   {Vector3::Forward(), Vector3::Back()},
                          {Vector3::Up(), Vector3::Down()},         {Vector3::Right(), Vector3::Left()},
                          {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)}, {Vector3(1, 1, 1), Vector3(2, 2, 2)}};
    for (const Case& c : cases)
    {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Identity()), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(Quaternion, InterpolationTakesTheShortWay)
{
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.25f),
                             Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    const Quaternion n = Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(70, 20, 5), 0.3f);
    EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-5f);
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 30),
                     Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 20, 0), 30),
                     Quaternion::Euler(0, 20, 0)));
}

TEST(Quaternion, AngleAndInverse)
{
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    const Quaternion neg(-q.x, -q.y, -q.z, -q.w);
    EXPECT_NEAR(Quaternion::Angle(q, neg), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-3f);

    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(75, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));
}
