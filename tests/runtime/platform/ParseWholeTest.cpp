/*
 * Tests ParseWhole, which yields a number only if the entire text is that number and an empty
 * result otherwise, for signed, unsigned and floating-point types.
 */
#include "runtime/platform/ParseWhole.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using Runtime::ParseWhole;

TEST(ParseWhole, TakesOnlyTextThatIsOneNumberEntirely)
{
    struct Case
    {
        const char* Text;
        std::optional<int> Expected;
    };
    // Leading zeros are still read as decimal, so 007 is 7. The last two rows sit on either side
    // of the largest 32-bit int.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1x", std::nullopt},
        {"1.5", std::nullopt},
        {"--1", std::nullopt},
        {"-", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWhole<int>(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(ParseWhole, UnsignedTypesRefuseSignsAndOverflow)
{
    // The largest 64-bit value passes, and one more is refused instead of wrapping to 0; 256 is
    // likewise one past the uint8_t range.
    EXPECT_EQ(ParseWhole<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(ParseWhole<uint64_t>("18446744073709551616"));
    EXPECT_FALSE(ParseWhole<uint64_t>("-1"));
    EXPECT_FALSE(ParseWhole<uint8_t>("256"));
}

TEST(ParseWhole, FloatingPointReadsDecimalsAndExponentsButNoTrailingText)
{
    EXPECT_EQ(ParseWhole<double>("0.25"), 0.25);
    EXPECT_EQ(ParseWhole<float>("1e2"), 100.0f);
    EXPECT_EQ(ParseWhole<double>("-3"), -3.0);
    EXPECT_FALSE(ParseWhole<double>("0.25s"));
    EXPECT_FALSE(ParseWhole<double>("."));
    EXPECT_FALSE(ParseWhole<float>(""));
    // A view into a longer string reads only its own characters.
    const std::string text = "12345";
    // Reading on past the end of the view would give 12345.
    EXPECT_EQ(ParseWhole<int>(std::string_view(text).substr(0, 2)), 12);
}
