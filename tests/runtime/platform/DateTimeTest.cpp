/*
 * Checks reading, writing and arithmetic of UTC instants kept in whole milliseconds. Text with a
 * zone offset is turned into UTC on reading, so what is written back always ends in Z.
 */
#include "runtime/platform/DateTime.h"

#include <gtest/gtest.h>

#include <random>

using namespace Runtime;

TEST(DateTime, ReadsZonesAndFractionsIntoUtc)
{
    const int64_t base = DateTime::FromParts({2026, 1, 2, 3, 4, 5, 0})->UnixMilliseconds();
    struct Case
    {
        const char* text;
        int64_t expected;
    };
    // Offsets are subtracted: 05:34:05+02:30 is 03:04:05 in UTC. Digits past the milliseconds are
    // cut off, not rounded, so .999999 gives 999 and does not carry into the next second.
    const Case cases[] = {
        {"2026-01-02T03:04:05Z", base},
        {"2026-01-02T03:04:05", base},
        {"2026-01-02t03:04:05z", base},
        {"2026-01-02T03:04:05.5Z", base + 500},
        {"2026-01-02T03:04:05.25Z", base + 250},
        {"2026-01-02T03:04:05.1234567Z", base + 123},
        {"2026-01-02T03:04:05.999999+00:00", base + 999},
        {"2026-01-02T05:34:05+02:30", base},
        {"2026-01-02T05:34:05+0230", base},
        {"2026-01-02T05:04:05+02", base},
        {"2026-01-01T22:04:05-05:00", base},
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59.999Z", -1},
    };
    for (const auto& c : cases)
    {
        auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->UnixMilliseconds(), c.expected) << c.text;
    }
}

TEST(DateTime, RefusesMalformedText)
{
    // Some of these look plausible: 2026 has no 29 February, and hour 24 and second 60 are
    // refused. Two are well formed but their offset moves the UTC instant out of years 1 to 9999,
    // and the last starts with a full-width digit.
    for (const char* bad :
         {"", "2026-01-02", "2026-01-02 03:04:05Z", "2026-13-02T03:04:05Z", "2026-02-29T00:00:00Z",
          "2026-01-02T24:00:00Z", "2026-01-02T03:60:05Z", "2026-01-02T03:04:60Z", "2026-1-02T03:04:05Z",
          "2026-01-02T03:04:05.Z", "2026-01-02T03:04:05+25:00",
          "2026-01-02T03:04:05+02:", "2026-01-02T03:04:05ZZ", "2026-01-02T03:04:05 ", "0000-01-01T00:00:00Z",
          "0001-01-01T00:00:00+01:00", "9999-12-31T23:30:00-01:00", "２026-01-02T03:04:05Z"})
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
}

TEST(DateTime, WritesUtcAndReadsItBack)
{
    auto leap = DateTime::FromParts({2024, 2, 29, 23, 59, 59, 0});
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->ToIso8601(), "2024-02-29T23:59:59Z");
    // 1.25 seconds past 23:59:59 crosses into March because 2024 is a leap year. Milliseconds are
    // written only when they are not zero.
    EXPECT_EQ(leap->AddSeconds(1.25).ToIso8601(), "2024-03-01T00:00:00.250Z");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToIso8601(), "1969-12-31T23:59:59.999Z");

    // The negative value lies a day and a millisecond before the epoch, where rounding towards
    // zero would pick the wrong day.
    for (int64_t ms :
         {int64_t(0), int64_t(1), int64_t(951782400000), int64_t(4102444799999), int64_t(-86400001)})
    {
        auto t = DateTime::FromUnixMilliseconds(ms);
        auto back = DateTime::ParseIso8601(t.ToIso8601());
        ASSERT_TRUE(back) << t.ToIso8601();
        EXPECT_EQ(*back, t);
    }
}

TEST(DateTime, ArithmeticAndOrder)
{
    auto a = DateTime::FromUnixMilliseconds(10'000);
    auto b = a.AddSeconds(90.5);
    EXPECT_LT(a, b);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 90.5);
    EXPECT_EQ(b.AddSeconds(-90.5), a);
    auto now = DateTime::UtcNow();
    EXPECT_GT(now, *DateTime::ParseIso8601("2024-01-01T00:00:00Z"));
}

// Damaged dates from outside either read as a valid instant that writes back sensibly, or are refused.
TEST(DateTime, DamagedTextNeverReadsAsGarbage)
{
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 rng(5);
    const std::string seed = "2026-01-02T03:04:05.678+05:30";
    const std::string pool = "0123456789-+:.TZ z";
    for (int i = 0; i < 20000; ++i)
    {
        std::string text = seed;
        for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k)
        {
            // The text starts with 29 characters and loses at most three, so the modulo never
            // divides by zero.
            size_t at = rng() % text.size();
            switch (rng() % 3)
            {
            case 0:
                text[at] = pool[rng() % pool.size()];
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text.insert(at, 1, pool[rng() % pool.size()]);
            }
        }
        auto parsed = DateTime::ParseIso8601(text);
        // A refusal is a fine outcome; only accepted text has to survive the round trip.
        if (parsed)
        {
            auto again = DateTime::ParseIso8601(parsed->ToIso8601());
            ASSERT_TRUE(again) << text;
            ASSERT_EQ(*again, *parsed) << text;
        }
    }
}
