/*
 * Checks how curves evaluate between keys, beyond their ends and while keys are being edited. The
 * expected values follow from cubic Hermite segments, with wrap modes first mapping an outside
 * time back into the span from first to last key. Edits are checked both by the index they return
 * and by evaluating the curve afterwards.
 */
#include "runtime/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using Runtime::AnimationCurve;
using Runtime::Keyframe;
using Runtime::WrapMode;

TEST(AnimationCurve, HermiteSegments)
{
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f})
    {
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    }
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // At 0.25 this is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f); // 3t^2 - 2t^3
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

    // Tangents are slopes per time unit, so they scale with the segment length.
    const AnimationCurve bump{Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0)};
    EXPECT_NEAR(bump.Evaluate(1.0f), 0.25f, 1e-6f); // h10(0.5) * dt * m0 = 0.125 * 2 * 1

    const AnimationCurve three{Keyframe(0, 0), Keyframe(1, 5), Keyframe(3, -1)};
    EXPECT_EQ(three.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(three.Evaluate(3.0f), -1.0f);
    EXPECT_NEAR(three.Evaluate(2.0f), 2.0f, 1e-6f); // flat tangents: midpoint of 5 and -1

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: the left key's value holds until the
    // right key's time is reached.
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 3, inf, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, WrapModes)
{
    // value = t / 2 over [0, 2]
    struct Case
    {
        WrapMode pre, post;
        float t, expected;
    };
    // Loop repeats the span of 2, so -0.5 reads at 1.5 and gives 0.75. PingPong mirrors it with a
    // period of 4, so -0.5 reads at 0.5 and gives 0.25, while 5 reads at 1 and gives 0.5. The last
    // row lies inside the keys, where wrapping changes nothing.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, 3.0f, 1.0f},
        {WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::Loop, 3.0f, 0.5f},
        {WrapMode::Clamp, WrapMode::Loop, 4.5f, 0.25f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.0f, 0.5f},
        {WrapMode::Clamp, WrapMode::PingPong, 2.5f, 0.75f},
        {WrapMode::Clamp, WrapMode::PingPong, 4.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 5.0f, 0.5f},
        {WrapMode::Loop, WrapMode::Clamp, -0.5f, 0.75f},
        {WrapMode::PingPong, WrapMode::Clamp, -0.5f, 0.25f},
        {WrapMode::PingPong, WrapMode::Clamp, -3.0f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
        curve.SetPreWrapMode(c.pre);
        curve.SetPostWrapMode(c.post);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f)
            << "t=" << c.t << " pre=" << static_cast<int>(c.pre) << " post=" << static_cast<int>(c.post);
    }

    // Keys need not start at 0.
    AnimationCurve shifted = AnimationCurve::Linear(1, 0, 3, 2);
    shifted.SetPostWrapMode(WrapMode::Loop);
    // Wrapping is relative to the first key: 4 is 3 past it, 3 modulo the span of 2 is 1, so the
    // curve is read at time 2.
    EXPECT_NEAR(shifted.Evaluate(4.0f), 1.0f, 1e-5f);
    EXPECT_EQ(shifted.PostWrapMode(), WrapMode::Loop);
    EXPECT_EQ(shifted.PreWrapMode(), WrapMode::Clamp);

    // An easing curve read at 2: the end when it clamps, back at the start when it ping-pongs.
    AnimationCurve easing = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(easing.Evaluate(2.0f), 1.0f);
    easing.SetPostWrapMode(WrapMode::PingPong);
    EXPECT_NEAR(easing.Evaluate(2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(easing.Evaluate(1.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurve, KeysAndDegenerateCurves)
{
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);

    // One key spans no time, so there is nothing to loop over; its value must come back whatever
    // the wrap mode.
    AnimationCurve single{Keyframe(1, 7)};
    single.SetPostWrapMode(WrapMode::Loop);
    single.SetPreWrapMode(WrapMode::PingPong);
    for (float t : {-5.0f, 1.0f, 9.0f})
    {
        EXPECT_EQ(single.Evaluate(t), 7.0f);
    }

    // Keys given out of order are sorted by time, which indexing and evaluation both rely on.
    const AnimationCurve unsorted{Keyframe(2, 4), Keyframe(0, 0), Keyframe(1, 1)};
    EXPECT_EQ(unsorted[0].time, 0.0f);
    EXPECT_EQ(unsorted[2].time, 2.0f);
    EXPECT_EQ(unsorted.Evaluate(2.0f), 4.0f);

    AnimationCurve c = AnimationCurve::Constant(0, 1, 3);
    EXPECT_EQ(c.Evaluate(0.3f), 3.0f);
    // Returns the new key's index. A second key at the same time is refused with -1 and leaves the
    // existing value of 10 alone.
    EXPECT_EQ(c.AddKey(0.5f, 10), 1);
    EXPECT_EQ(c.AddKey(0.5f, 11), -1);
    EXPECT_EQ(c.Length(), 3);
    EXPECT_EQ(c.Evaluate(0.5f), 10.0f);
    // Moving the middle key past the one at time 1 re-sorts the keys, so its index changes from 1
    // to 2.
    EXPECT_EQ(c.MoveKey(1, Keyframe(2, 5)), 2);
    EXPECT_EQ(c.Evaluate(2.0f), 5.0f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(1, 5)), -1); // time taken
    c.RemoveKey(2);
    EXPECT_EQ(c.Length(), 2);
    // Only the keys at 0 and 1 remain, both with value 3, and a time past the end clamps to the
    // last.
    EXPECT_EQ(c.Evaluate(5.0f), 3.0f);
}
