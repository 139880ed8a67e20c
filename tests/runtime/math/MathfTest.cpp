/*
 * Checks the scalar math helpers, largely through tables of inputs and expected results. The cases
 * concentrate on edges: ties in rounding, angles that cross 0 or 360, negative times, empty ranges
 * and values beyond the end. Smooth damping is instead run over many steps, since its velocity
 * carries over from one call to the next.
 */
#include "runtime/math/Mathf.h"

#include <gtest/gtest.h>

using Runtime::Mathf;

TEST(Mathf, RoundHalfToEven)
{
    struct Case
    {
        float in, out;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Values just off a tie, such as
    // 2.4999 and 2.5001, round to the nearest integer.
    const Case cases[] = {{0.5f, 0.0f},    {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},
                          {-0.5f, 0.0f},   {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4999f, 2.0f},
                          {2.5001f, 3.0f}, {-2.6f, -3.0f}, {1e8f, 1e8f},   {0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mathf::RoundHalfToEven(c.in), c.out) << c.in;
    }
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
}

TEST(Mathf, DeltaAngleTakesTheShorterWay)
{
    struct Case
    {
        float current, target, delta;
    };
    // The difference is brought into the range above -180 up to and including 180. From 0 to 190
    // it is 190 - 360 = -170, and an exact half turn counts as +180 even when the target is -180.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, -180, 180}, {0, 190, -170},
                          {0, 540, 180},  {720, 10, 10}, {-90, 90, 180}, {45, 45, 0},    {359, 1, 2}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, MoveTowardsAngleCrossesZero)
{
    struct Case
    {
        float current, target, step, out;
    };
    // The result is not wrapped into 0 to 360, which is why the fourth case ends at -45 and not
    // 315.
    const Case cases[] = {
        {350, 10, 5, 355}, // forwards across 360
        {10, 350, 5, 5},   // backwards across 0
        {355, 5, 20, 5},   // within reach: lands on the target itself
        {0, 270, 45, -45}, // -90 is shorter than +270
        {90, 90, 10, 90},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.step), c.out, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, Approximately)
{
    struct Case
    {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the larger operand: a gap of 0.5 passes at 1e6, while 0.00001 fails
    // at 1. Near zero only a tiny absolute margin is left, so 1e-30 already differs from 0.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {0.0f, 0.0f, true},
        {0.0f, 1e-45f, true},       {0.0f, 1e-30f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {-3.0f, 3.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " ~ " << c.b;
        // Swapping the operands must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " ~ " << c.a;
    }
}

TEST(Mathf, RepeatAndPingPong)
{
    struct Case
    {
        float t, length, repeat, pingPong;
    };
    // With length 2, 2.5 repeats to 0.5 but ping-pongs to 4 - 2.5 = 1.5. A negative time still
    // lands in the range: -0.5 repeats to 1.5 and mirrors to 0.5.
    const Case cases[] = {{0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f},  {3.0f, 2, 1.0f, 1.0f},
                          {4.0f, 2, 0.0f, 0.0f}, {-0.5f, 2, 1.5f, 0.5f}, {5.0f, 2, 1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

TEST(Mathf, ClampLerpAndMoveTowards)
{
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    // A reversed range works too: (5 - 4) / (2 - 4) = -0.5, which is clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The short way from 350 to 10 is +20, so halfway is 360, left unwrapped.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot)
{
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // Covers 4 seconds in steps of 0.02, long enough for a smoothing time of 0.3 to settle. The
    // value must rise on the way without ever passing the target.
    for (int i = 0; i < 200; ++i)
    {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // The speed limit holds.
    value = 0.0f;
    // The velocity left from the first run would otherwise feed into this one.
    velocity = 0.0f;
    for (int i = 0; i < 10; ++i)
    {
        const float before = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.02f);
        // At 5 units per second a step of 0.02 seconds may move at most 0.1, plus a little for
        // rounding.
        EXPECT_LE(value - before, 5.0f * 0.02f + 1e-4f);
    }
}
