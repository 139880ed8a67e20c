/*
 * Checks line breaking, per-line alignment, truncation, preferred sizes and best fit for wrapped
 * text. Rect widths are mostly measured from the font itself plus one unit of slack, so a case
 * states which words fit and not how wide they are. The layout under test is kept apart from a
 * second one used for measuring. Its quads are sorted back into lines by height, and the tests
 * compare letters per line, ink edges and line counts. The last two tests go through a Text
 * component in a headless engine.
 */
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/TextLayout.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
// The ink bounds of one line and its number of quads. The edges start inside out so that the first
// quad sets them; a line without ink keeps a count of 0.
struct Box
{
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    int count = 0;
};
} // namespace

class TextWrapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Paths::SetResourcesPath(TestSupport::BuildDir() / "content");
        font = Font::Find("fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font->IsValid());
        atlas = font->GetAtlas(20);
        settings.fontSize = 20;
        // Wrapping is the starting point for the tests here; cases that need overflow switch it
        // themselves.
        settings.horizontalOverflow = HorizontalWrapMode::Wrap;
        scale = 20.0f / static_cast<float>(atlas->PixelSize());
        lineAdvance = atlas->LineHeight() * scale;
    }
    void TearDown() override { Paths::ResetOverrides(); }

    // The natural width of `text` on one line. Wrapping is turned off in a copy of the settings,
    // so the limit of 0 has no effect, and the separate `measure` object leaves the quads in
    // `layout` alone.
    float Width(std::string_view text)
    {
        TextSettings unwrapped = settings;
        unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
        return measure.Measure(*atlas, text, unwrapped, 0.0f).x;
    }

    // The ink of each line of an upper-aligned layout of `rect`, top line first.
    std::vector<Box> Lines(const Rect& rect) const
    {
        std::vector<Box> lines;
        for (const GlyphQuad& q : layout.Quads())
        {
            // The line index is the depth of the quad's middle below the rect's top, in whole line
            // advances. With an advance of 23, a middle 30 below the top gives floor(1.3) = 1, the
            // second line. This needs upper alignment, normal line spacing and glyphs whose middle
            // stays within their own line.
            const auto k =
                static_cast<size_t>(std::floor((rect.YMax() - (q.top + q.bottom) * 0.5f) / lineAdvance));
            // Growing to k + 1 also creates entries for lines passed over without ink, so an index
            // here stays equal to the line number.
            if (lines.size() <= k)
                lines.resize(k + 1);
            Box& b = lines[k];
            b = {std::min(b.left, q.left), std::min(b.bottom, q.bottom), std::max(b.right, q.right),
                 std::max(b.top, q.top), b.count + 1};
        }
        return lines;
    }

    std::shared_ptr<Font> font;
    FontAtlas* atlas = nullptr;
    TextSettings settings;
    // `layout` holds the result under test, while `measure` works out expected sizes without
    // touching it.
    TextLayout layout, measure;
    float scale = 1.0f, lineAdvance = 0.0f;
};

TEST_F(TextWrapTest, LinesBreakAtSpacesInsideLongWordsAndAtNewlines)
{
    const float twoWords = Width("one two");
    struct Case
    {
        const char* what;
        std::string text;
        float width;
        HorizontalWrapMode mode;
        // Counts drawn quads, so spaces are left out: "one two three" on a single line is 11.
        std::vector<int> letters; // per line
    };
    // Each width lets a chosen piece of text just fit. With room for "one two" the first line has
    // 6 letters and "three" goes below with 5; twenty W at eight a line give 8, 8 and 4. In the
    // last case the literal is split before "abc" because those letters are hex digits and would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {"fits", "one two three", Width("one two three") + 1, HorizontalWrapMode::Wrap, {11}},
        {"breaks at the last space that fits",
         "one two three",
         twoWords + 1,
         HorizontalWrapMode::Wrap,
         {6, 5}},
        {"one word a line", "one two three", Width("three") + 1, HorizontalWrapMode::Wrap, {3, 3, 5}},
        {"spaces at a break are dropped", "one    two", Width("one") + 1, HorizontalWrapMode::Wrap, {3, 3}},
        {"a long word breaks anywhere",
         "WWWWWWWWWWWWWWWWWWWW",
         Width("WWWWWWWW") + 1,
         HorizontalWrapMode::Wrap,
         {8, 8, 4}},
        {"a line holds at least one character", "WW", 1, HorizontalWrapMode::Wrap, {1, 1}},
        {"newlines break", "a\nb c", 500, HorizontalWrapMode::Wrap, {1, 2}},
        {"overflow does not wrap", "one two three", twoWords + 1, HorizontalWrapMode::Overflow, {11}},
        {"newlines break when overflowing too", "one\ntwo", 5, HorizontalWrapMode::Overflow, {3, 3}},
        {"CJK breaks between any characters",
         "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F", // 王小明王小
         Width("\xE7\x8E\x8B\xE5\xB0\x8F") + 1,
         HorizontalWrapMode::Wrap,
         {2, 2, 1}},
        {"latin after CJK moves down whole",
         "\xE7\x8E\x8B\xE5\xB0\x8F"
         "abc",
         Width("\xE7\x8E\x8B\xE5\xB0\x8F") + 1,
         HorizontalWrapMode::Wrap,
         {2, 3}},
    };
    for (const Case& c : cases)
    {
        settings.horizontalOverflow = c.mode;
        const Rect rect{0, 0, c.width, 400};
        layout.Layout(*atlas, c.text, settings, rect);
        const std::vector<Box> lines = Lines(rect);
        std::vector<int> letters;
        for (const Box& b : lines)
            letters.push_back(b.count);
        EXPECT_EQ(letters, c.letters) << c.what;
        EXPECT_EQ(layout.LineCount(), c.letters.size()) << c.what;
        // The edge checks apply only where the text is bound to the rect. Overflowing text may
        // pass it, and in the 1 unit wide case the one character a line must hold is wider than
        // the rect.
        if (c.mode != HorizontalWrapMode::Wrap || c.width < 20)
            continue;
        for (const Box& b : lines)
        {
            EXPECT_LE(b.right, rect.XMax() + 0.01f) << c.what;
            EXPECT_GE(b.left, rect.x - 2.0f) << c.what; // a left bearing may reach out a little
        }
    }
}

TEST_F(TextWrapTest, EachWrappedLineIsAlignedOnItsOwn)
{
    // Wide enough for "one two" but not for the third word, so the text always breaks into the
    // same two lines.
    const Rect rect{-50, 0, Width("one two") + 1, 100};
    const GlyphInfo& o = *atlas->Glyph('o');
    const GlyphInfo& e = *atlas->Glyph('e');
    const GlyphInfo& t = *atlas->Glyph('t');
    struct Case
    {
        TextAnchor anchor;
        float right0, right1; // where the two lines' ink ends, from their last glyphs' advance
    };
    const float width0 = Width("one two"), width1 = Width("three");
    // A line's width runs to the last glyph's advance, but a quad ends at its ink. This is the gap
    // between them: an advance of 12 with ink ending at 11 leaves 1 unit, times the scale. The
    // lines end in 'o' and 'e'.
    const float tail0 = (o.advance - o.right) * scale, tail1 = (e.advance - e.right) * scale;
    const Case cases[] = {
        {TextAnchor::UpperLeft, rect.x + width0 - tail0, rect.x + width1 - tail1},
        {TextAnchor::UpperCenter, rect.Center().x + width0 / 2 - tail0, rect.Center().x + width1 / 2 - tail1},
        {TextAnchor::UpperRight, rect.XMax() - tail0, rect.XMax() - tail1},
    };
    for (const Case& c : cases)
    {
        settings.alignment = c.anchor;
        layout.Layout(*atlas, "one two three", settings, rect);
        const std::vector<Box> lines = Lines(rect);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NEAR(lines[0].right, c.right0, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(lines[1].right, c.right1, 1e-3f) << static_cast<int>(c.anchor);
        // The second line starts at the edge, not after a space.
        if (c.anchor == TextAnchor::UpperLeft)
        {
            EXPECT_NEAR(lines[1].left, rect.x + t.left * scale, 1e-3f);
        }
    }
}

TEST_F(TextWrapTest, TruncateKeepsTheWholeLinesThatFitAndAlwaysTheFirst)
{
    // The height of a single line from ascent to descent. Every further line adds one line
    // advance, so n lines need oneLine + (n - 1) * lineAdvance.
    const float oneLine = (atlas->Ascent() - atlas->Descent()) * scale;
    struct Case
    {
        VerticalWrapMode mode;
        float height;
        size_t lines;
    };
    // The first two cases lie 0.1 above and below the height two lines need, which pins the limit
    // down from both sides. A height of 1 fits no line, yet the first is kept.
    const Case cases[] = {
        {VerticalWrapMode::Truncate, oneLine + lineAdvance + 0.1f, 2},
        {VerticalWrapMode::Truncate, oneLine + lineAdvance - 0.1f, 1},
        {VerticalWrapMode::Truncate, 1.0f, 1},
        {VerticalWrapMode::Truncate, 1000.0f, 5},
        {VerticalWrapMode::Overflow, 1.0f, 5},
    };
    for (const Case& c : cases)
    {
        settings.verticalOverflow = c.mode;
        const Vector2 size = layout.Layout(*atlas, "1\n2\n3\n4\n5", settings, {0, 0, 100, c.height});
        EXPECT_EQ(layout.LineCount(), c.lines) << c.height;
        // Each line holds one digit, so the quad count shows that dropped lines leave no glyphs
        // behind.
        EXPECT_EQ(layout.Quads().size(), c.lines) << c.height;
        EXPECT_NEAR(size.y, oneLine + static_cast<float>(c.lines - 1) * lineAdvance, 1e-3f);
    }
}

TEST_F(TextWrapTest, ATextKnowsItsPreferredSizeHeadless)
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("Preferred");
    GameObject& go = scene.CreateGameObject("Label");
    RectTransform& rect = go.AddComponent<RectTransform>(Vector2{Width("one two") + 1, 40});
    Text& text = go.AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(20);
    text.SetText("one two three");
    const float oneLine = (atlas->Ascent() - atlas->Descent()) * scale;

    // Neither Rebuild nor a step is called in this test, so the preferred sizes have to be current
    // whenever they are asked for.
    EXPECT_NEAR(text.PreferredWidth(), Width("one two three"), 1e-3f);
    EXPECT_NEAR(text.PreferredHeight(), oneLine, 1e-3f); // not wrapping
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Wrapping leaves the preferred width at that of the unbroken text; only the preferred height
    // follows the lines.
    EXPECT_NEAR(text.PreferredWidth(), Width("one two three"), 1e-3f);
    EXPECT_NEAR(text.PreferredHeight(), oneLine + lineAdvance, 1e-3f);
    // Narrowing the rect to one word a line changes the preferred height from two lines to three,
    // so the height depends on the rect's current width.
    rect.SetSize({Width("three") + 1, 40});
    EXPECT_NEAR(text.PreferredHeight(), oneLine + 2 * lineAdvance, 1e-3f);
    text.SetText("one");
    EXPECT_NEAR(text.PreferredWidth(), Width("one"), 1e-3f);
    EXPECT_NEAR(text.PreferredHeight(), oneLine, 1e-3f);
    const ILayoutElement& element = text;
    EXPECT_EQ(element.PreferredWidth(), text.PreferredWidth());
}

TEST_F(TextWrapTest, BestFitShrinksAWrappedTextUntilItsLinesFit)
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("FitWrapped");
    GameObject& go = scene.CreateGameObject("Label");
    go.AddComponent<RectTransform>(Vector2{200, 60});
    Text& text = go.AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(32);
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text.SetText("A tournament name long enough to need a few lines");
    text.Rebuild();
    // The wrapped height at the full size 32 has to exceed the rect's 60 units, or best fit would
    // have nothing to do.
    const float natural = text.LaidOutSize().y;
    EXPECT_GT(natural, 60.0f);
    text.SetBestFit(true, 8);
    text.Rebuild();
    EXPECT_LE(text.LaidOutSize().y, 60.0f);
    // The largest size that fits, not the floor: a little larger no longer does.
    const float shown = text.ShownFontSize();
    EXPECT_LT(shown, 32.0f);
    EXPECT_GT(shown, 8.0f);
    TextSettings larger;
    // Measuring again 0.2 above the chosen size must overflow the height, which shows that the
    // search stops close to the largest size that fits.
    larger.fontSize = shown + 0.2f;
    larger.horizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_GT(measure.Measure(*font->GetAtlas(32), text.GetText(), larger, 200).y, 60.0f);
    // The rect is 200 wide and centred on its object, so its right edge is at x = 100.
    for (const GlyphQuad& q : text.Quads())
        EXPECT_LE(q.right, 100.01f);
}
