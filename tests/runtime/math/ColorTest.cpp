/*
 * Checks color parsing and formatting, the conversion between float and byte channels,
 * interpolation, and the HSV and linear/gamma round trips. Byte values are written as fractions of
 * 255, so float results can be compared within a small tolerance. Exact comparison is kept for
 * cases where the result should be reproduced exactly.
 */
#include "runtime/math/Color.h"
#include "runtime/math/Color32.h"

#include <gtest/gtest.h>

#include <string>

using Runtime::Color;
using Runtime::Color32;

namespace
{

bool NearColor(Color a, Color b, float tol = 1e-5f)
{
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

constexpr float B(int v)
{
    return static_cast<float>(v) / 255.0f;
}

} // namespace

TEST(Color, ParsesHtmlStrings)
{
    struct Case
    {
        const char* text;
        Color expected;
    };
    // Short forms double each digit, so the 8 in #0F08 becomes 0x88, and alpha is 1 when it is not
    // given. Names ignore case. Note that green is only half intensity (0x80), while lime is full
    // green.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff7f", {0, 1, B(0x7f), 1}},
        {"#FF000080", {1, 0, 0, B(0x80)}},
        {"#F00", {1, 0, 0, 1}},
        {"#0F08", {0, 1, 0, B(0x88)}},
        {"#aBc", {B(0xaa), B(0xbb), B(0xcc), 1}},
        {"#12345678", {B(0x12), B(0x34), B(0x56), B(0x78)}},
        {"red", {1, 0, 0, 1}},
        {"Red", {1, 0, 0, 1}},
        {"CYAN", {0, 1, 1, 1}},
        {"darkblue", {0, 0, B(0xA0), 1}},
        {"lightblue", {B(0xAD), B(0xD8), B(0xE6), 1}},
        {"green", {0, B(0x80), 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"grey", {B(0x80), B(0x80), B(0x80), 1}},
        {"gray", {B(0x80), B(0x80), B(0x80), 1}},
        {"orange", {1, B(0xA5), 0, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"black", {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_TRUE(NearColor(parsed, c.expected)) << c.text;
    }
}

TEST(Color, RejectsMalformedStringsAndKeepsTheOutput)
{
    // Only 3, 4, 6 or 8 hex digits after the # are accepted. Spaces, signs, a 0x prefix, a missing
    // # and partial name matches are failures, not something to trim or skip.
    const char* cases[] = {"",           "#",        "#1",        "#12",     "#12345", "#1234567",
                           "#123456789", "#GG0000",  "#12 456",   "FF0000",  "reds",   " red",
                           "red ",       "#FF0000 ", "notacolor", "#-12345", "#0x1234"};
    for (const char* text : cases)
    {
        // Four distinct values that differ from the default color, so a failed parse that wrote
        // even one channel would show up.
        Color out(0.25f, 0.5f, 0.75f, 0.125f);
        EXPECT_FALSE(Color::TryParseHtmlString(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, Color(0.25f, 0.5f, 0.75f, 0.125f)) << text;
    }
}

TEST(Color, HtmlRoundTripAndColor32)
{
    Color c;
    ASSERT_TRUE(Color::TryParseHtmlString("#1A2B3C4D", c));
    EXPECT_EQ(Color::ToHtmlStringRGBA(c), "1A2B3C4D");
    EXPECT_EQ(Color::ToHtmlStringRGB(c), "1A2B3C");
    EXPECT_EQ(Color32(c), Color32(0x1A, 0x2B, 0x3C, 0x4D));
    // Channels outside 0 to 1 are clamped, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
    EXPECT_TRUE(NearColor(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1)));
    // Byte interpolation truncates instead: alpha is 255 * 0.5 = 127.5 and becomes 127.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(200, 100, 50, 255), 0.5f),
              Color32(100, 50, 25, 127));
}

TEST(Color, LerpAndHsv)
{
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    // Without clamping, a factor of -1 extrapolates to the other side of the start color, giving
    // negative channels.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(1, 1, 1, 1), -1.0f), Color(-1, -1, -1, -1));

    // The grey sample has no hue of its own, so it must survive the round trip whatever hue is
    // reported.
    const Color samples[] = {
        {1, 0, 0, 1}, {0.2f, 0.7f, 0.4f, 1}, {0.9f, 0.1f, 0.8f, 1}, {0.3f, 0.3f, 0.3f, 1}};
    for (const Color& s : samples)
    {
        float h = 0, sat = 0, v = 0;
        Color::RGBToHSV(s, h, sat, v);
        EXPECT_TRUE(NearColor(Color::HSVToRGB(h, sat, v), s));
    }
    float h = 0, sat = 0, v = 0;
    Color::RGBToHSV(Color(0, 0, 1, 1), h, sat, v);
    // Hue is a fraction of a full turn: blue sits at 240 of 360 degrees.
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(NearColor(Color(0.5f, 0.5f, 0.5f, 0.3f).Linear().Gamma(), Color(0.5f, 0.5f, 0.5f, 0.3f)));
}
