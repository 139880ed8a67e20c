/*
 * Checks the UTF-8 decoder and encoder that text layout uses. Decode walks a byte string with
 * NextCodepoint and gathers the code points, and both tests compare its result with a list. Broken
 * input must give U+FFFD and still let the decoder reach the good bytes behind it.
 */
#include "runtime/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Runtime::UI;

namespace
{
// Decodes from a buffer of exactly the text's size, so reading past its end is caught by ASan.
std::vector<uint32_t> Decode(const std::string& bytes)
{
    auto exact = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    const std::string_view text(exact.get(), bytes.size());
    std::vector<uint32_t> out;
    size_t at = 0;
    while (at < text.size())
    {
        // Kept so that a decoder that stands still ends the loop with a list no case expects,
        // instead of hanging the test.
        const size_t before = at;
        out.push_back(NextCodepoint(text, at));
        if (at <= before || at > text.size())
            return {0xDEAD}; // must always move on, never past the end
    }
    return out;
}
} // namespace

TEST(Utf8Test, DecodesValidFormsAndReplacesBrokenOnesWithoutSkippingGoodBytes)
{
    constexpr uint32_t R = 0xFFFD;
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<uint32_t> expected;
    };
    // A valid start cut short gives one R for the whole piece (E2 82), while bytes that can't
    // belong together give one each (ED A0 80 gives three). The text with a zero byte passes its
    // length, 10, since a plain literal would end there. "\x80" and "A" are separate literals
    // because A would be read as another hex digit.
    const Case cases[] = {
        {"ascii", "Az", {'A', 'z'}},
        {"two bytes", "\xC3\xAB", {0xEB}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"smallest of each length",
         std::string("\x00\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 10),
         {0, 0x80, 0x800, 0x10000}},
        {"largest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"lone continuation",
         "\x80"
         "A",
         {R, 'A'}},
        {"bytes never used", "\xFE\xFF", {R, R}},
        {"overlong two", "\xC0\xAF", {R, R}},
        {"overlong three", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead then ascii",
         "\xC3"
         "A",
         {R, 'A'}},
        {"cut three", "\xE2\x82", {R}},
        {"cut four", "\xF0\x9F\x98", {R}},
        {"cut then good", "\xE2\x82\xC3\xAB", {R, 0xEB}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST(Utf8Test, EncodingRoundTripsAndRefusesWhatHasNoForm)
{
    std::string text;
    // These take 1, 2, 2, 3, 4 and 4 bytes, so each encoded length is covered.
    for (uint32_t c : {0x41u, 0xE9u, 0x42Fu, 0x4E2Du, 0x1F600u, 0x10FFFFu})
        AppendUtf8(text, c);
    EXPECT_EQ(Decode(text), (std::vector<uint32_t>{0x41, 0xE9, 0x42F, 0x4E2D, 0x1F600, 0x10FFFF}));
    std::string bad;
    // A surrogate and a value past U+10FFFF each become the three bytes of U+FFFD.
    AppendUtf8(bad, 0xD800);
    AppendUtf8(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}
