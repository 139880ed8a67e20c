#include "runtime/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

using Runtime::Random;
using Runtime::Vector3;

TEST(Random, MatchesThePcg32ReferenceSequence)
{
    Random rng(42u, 54u);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected)
    {
        EXPECT_EQ(rng.NextUInt(), e);
    }
}

TEST(Random, SameSeedSameSequence)
{
    Random a(2024);
    Random b(2024);
    Random c(2025);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        EXPECT_EQ(a.Range(-10, 10), b.Range(-10, 10));
        EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
        differs = differs || va != c.Value();
    }
    EXPECT_TRUE(differs);

    const Random::State saved = a.GetState();
    const float next = a.Value();
    a.SetState(saved);
    EXPECT_EQ(a.Value(), next);

    Random& global = Random::Global();
    global.InitState(7);
    const float first = global.Value();
    global.InitState(7);
    EXPECT_EQ(global.Value(), first);
    EXPECT_EQ(&Random::Global(), &global);
}

TEST(Random, Ranges)
{
    Random rng(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = rng.Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        const int n = rng.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        seen.insert(n);
        const int reversed = rng.Range(5, 2); // (2, 5]
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
        rng.Range(INT_MIN, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SpherePoints)
{
    Random rng(5);
    Vector3 mean;
    constexpr int count = 4000;
    for (int i = 0; i < count; ++i)
    {
        const Vector3 on = rng.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        const Vector3 in = rng.InsideUnitSphere();
        ASSERT_LE(in.Magnitude(), 1.0f + 1e-6f);
        mean += on;
        ASSERT_LE(rng.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        const auto q = rng.Rotation();
        ASSERT_NEAR(Runtime::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // No bias towards a pole or a side.
    EXPECT_LT((mean / static_cast<float>(count)).Magnitude(), 0.05f);
}
