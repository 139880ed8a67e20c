/*
 * Checks the format of new GUIDs and that the random source fills buffers and covers its range.
 */
#include "runtime/platform/Guid.h"
#include "runtime/platform/SecureRandom.h"

#include <gtest/gtest.h>

#include <set>

using namespace Runtime;

TEST(Guid, NewGuidsAreLowercaseVersion4AndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i)
    {
        std::string g = Guid::NewGuid();
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(Guid::IsValid(g)) << g;
        // Position 14 holds the version digit and position 19 the variant, whose two fixed top
        // bits leave only 8, 9, a or b.
        EXPECT_EQ(g[14], '4') << g;
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        for (char c : g)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 2000u);
    // The right length of 36, but with hex digits where the dashes belong.
    EXPECT_FALSE(Guid::IsValid("0123456789abcdef0123456789abcdef0123"));
    EXPECT_FALSE(Guid::IsValid("01234567-89ab-4def-8123-456789abcdeg"));
    EXPECT_TRUE(Guid::IsValid("01234567-89AB-4DEF-8123-456789ABCDEF"));
}

TEST(SecureRandom, FillsWholeBuffers)
{
    Bytes a = SecureRandom::GetBytes(4096), b = SecureRandom::GetBytes(4096);
    EXPECT_NE(a, b);
    // Each byte value appears; a stuck or short fill would not give that.
    std::set<uint8_t> values(a.begin(), a.end());
    EXPECT_GT(values.size(), 200u);
}

TEST(SecureRandom, BelowStaysInRangeAndReachesEveryValue)
{
    // An empty range has no valid result, so zero is returned instead.
    EXPECT_EQ(SecureRandom::Below(0), 0u);
    EXPECT_EQ(SecureRandom::Below(1), 0u);
    std::set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const uint32_t v = SecureRandom::Below(31);
        ASSERT_LT(v, 31u);
        seen.insert(v);
    }
    // About 64 draws fall on each value, so missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), 31u);
}
