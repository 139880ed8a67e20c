/*
 * Checks where TextLayout puts glyph quads for a real font, and how the Text component shrinks
 * text to fit. The fixture opens the font and its size 20 atlas before each of its tests, then a
 * helper lays text out and returns the quads together with the block size. Expected values are
 * worked out from the atlas metrics or from the difference between two layouts, so no glyph
 * outline is hard-coded. The tests share one layout object, whose missing-glyph count describes
 * its latest call.
 */
#include "runtime/ui/TextLayout.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
// Edges in layout units with y pointing up, so top is the larger of the two vertical values.
struct Box
{
    float left, bottom, right, top;
};

Box BoxOf(const std::vector<GlyphQuad>& quads)
{
    // The box starts inside out so that the first quad sets all four edges. An empty list returns
    // it unchanged, with left at 1e9 and right at -1e9, so callers need text that draws something.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const GlyphQuad& q : quads)
        b = {std::min(b.left, q.left), std::min(b.bottom, q.bottom), std::max(b.right, q.right),
             std::max(b.top, q.top)};
    return b;
}
} // namespace

class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Paths::SetResourcesPath(TestSupport::BuildDir() / "content");
        font = Font::Find("fonts/DejaVuSans.ttf");
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests can use
        // the font and atlas without checking them.
        ASSERT_TRUE(font->IsValid());
        atlas = font->GetAtlas(20);
        ASSERT_NE(atlas, nullptr);
    }
    // The path override outlives the fixture object, so it is cleared here to keep it from
    // reaching later tests in the same process.
    void TearDown() override { Paths::ResetOverrides(); }

    // Returns the quads by value, so a test can hold several results and compare them although the
    // one layout object is reused. The default rect is centred on the origin.
    std::vector<GlyphQuad> Layout(std::string_view text, TextSettings settings,
                                  Rect rect = {-100, -50, 200, 100}, Vector2* size = nullptr)
    {
        const Vector2 s = layout.Layout(*atlas, text, settings, rect);
        if (size)
            *size = s;
        return layout.Quads();
    }

    std::shared_ptr<Font> font;
    FontAtlas* atlas = nullptr;
    TextLayout layout;
};

TEST_F(TextLayoutTest, EachAnchorPlacesTheBlockInItsCornerEdgeOrCentre)
{
    const Rect rect{-100, -50, 200, 100};
    TextSettings settings;
    settings.fontSize = 20;
    Vector2 size;
    const Box upperLeft = BoxOf(Layout("Ab", settings, rect, &size));
    // Atlas metrics are in pixels of the baked size; this factor turns them into units at font
    // size 20.
    const float scale = 20.0f / static_cast<float>(atlas->PixelSize());
    // The first line's baseline sits one ascent below the top, the pen starts at the left edge.
    const float tallest = std::max(atlas->Glyph('A')->top, atlas->Glyph('b')->top);
    EXPECT_NEAR(upperLeft.top, rect.YMax() - atlas->Ascent() * scale + tallest * scale, 1e-3f);
    EXPECT_NEAR(upperLeft.left, rect.x + atlas->Glyph('A')->left * scale, 1e-3f);

    // The room left around the block decides each shift. A block 30 wide in the 200 wide rect
    // leaves 170, so centring moves it by 85 and right alignment by 170. Vertical shifts are
    // negative because y grows upwards.
    const float freeX = rect.width - size.x;
    const float freeY = rect.height - size.y;
    struct Case
    {
        TextAnchor anchor;
        float dx, dy; // shift from the upper-left layout
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::UpperCenter, freeX / 2, 0},
        {TextAnchor::UpperRight, freeX, 0},
        {TextAnchor::MiddleLeft, 0, -freeY / 2},
        {TextAnchor::MiddleCenter, freeX / 2, -freeY / 2},
        {TextAnchor::MiddleRight, freeX, -freeY / 2},
        {TextAnchor::LowerLeft, 0, -freeY},
        {TextAnchor::LowerCenter, freeX / 2, -freeY},
        {TextAnchor::LowerRight, freeX, -freeY},
    };
    for (const Case& c : cases)
    {
        settings.alignment = c.anchor;
        const Box b = BoxOf(Layout("Ab", settings, rect));
        EXPECT_NEAR(b.left - upperLeft.left, c.dx, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.top - upperLeft.top, c.dy, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, SpacingIsInHundredthsOfTheEmBetweenNeighbours)
{
    TextSettings settings;
    settings.fontSize = 50;
    Vector2 plainSize, wideSize, tightSize;
    const auto plain = Layout("000", settings, {}, &plainSize);
    settings.characterSpacing = 10; // 5 units at 50
    const auto wide = Layout("000", settings, {}, &wideSize);
    settings.characterSpacing = -10;
    const auto tight = Layout("000", settings, {}, &tightSize);
    ASSERT_EQ(plain.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        // Glyph i has i gaps before it, so the three glyphs move by 0, 5 and 10 units. The first
        // one stays put only because the default alignment holds the left edge.
        EXPECT_NEAR(wide[i].left - plain[i].left, 5.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(tight[i].left - plain[i].left, -5.0f * static_cast<float>(i), 1e-3f);
    }
    // Two gaps, none after the last character.
    EXPECT_NEAR(wideSize.x - plainSize.x, 10.0f, 1e-3f);
    EXPECT_NEAR(tightSize.x - plainSize.x, -10.0f, 1e-3f);
}

TEST_F(TextLayoutTest, FontSizeScalesTheLayout)
{
    TextSettings settings;
    settings.fontSize = 20;
    Vector2 small, big;
    Layout("Racer 42", settings, {}, &small);
    settings.fontSize = 40;
    Layout("Racer 42", settings, {}, &big);
    // Both sizes are laid out from the same atlas, so only the scale differs. The tolerance is one
    // percent of the small size: a width of 60 may double to anything from 119.4 to 120.6.
    EXPECT_NEAR(big.x, small.x * 2.0f, small.x * 0.01f);
    EXPECT_NEAR(big.y, small.y * 2.0f, small.y * 0.01f);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndAreAlignedOnTheirOwn)
{
    TextSettings settings;
    settings.fontSize = 20;
    settings.alignment = TextAnchor::UpperCenter;
    const float lineHeight = atlas->LineHeight() * 20.0f / static_cast<float>(atlas->PixelSize());
    const auto quads = Layout("W\nW", settings);
    ASSERT_EQ(quads.size(), 2u);
    // The same letter stands on both lines, so its own bearings cancel out and the difference is
    // purely the distance between baselines.
    EXPECT_NEAR(quads[0].top - quads[1].top, lineHeight, 1e-3f);
    EXPECT_NEAR(quads[0].left, quads[1].left, 1e-3f);
    settings.lineSpacing = 1.5f;
    const auto spaced = Layout("W\nW", settings);
    EXPECT_NEAR(spaced[0].top - spaced[1].top, lineHeight * 1.5f, 1e-3f);
}

TEST_F(TextLayoutTest, CharactersNoFontHoldsShowAsQuestionMarks)
{
    TextSettings settings;
    const GlyphQuad question = Layout("?", settings)[0];
    // Equal texture coordinates mean the same atlas cell, which identifies the glyph wherever the
    // quad is placed.
    const auto isQuestion = [&](const GlyphQuad& q) { return q.u0 == question.u0 && q.v0 == question.v0; };
    // U+10FFFD (private use) is in no font; a cut sequence decodes to U+FFFD, which DejaVu draws.
    const auto unknown = Layout("\xF4\x8F\xBF\xBD", settings);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_TRUE(isQuestion(unknown[0]));
    EXPECT_EQ(layout.MissingCount(), 1u);
    const auto broken = Layout("\xC3", settings);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_FALSE(isQuestion(broken[0]));
    // The count has gone back from 1 to 0, so it covers a single layout call and does not add up.
    EXPECT_EQ(layout.MissingCount(), 0u);
    const auto euro = Layout("Jos\xC3\xA9 \xE2\x82\xAC", settings); // "José €"
    // Six characters in nine bytes give five quads, since the space has none.
    ASSERT_EQ(euro.size(), 5u);
    EXPECT_EQ(layout.MissingCount(), 0u);
    EXPECT_TRUE(Layout(" ", settings).empty()); // spaces advance but draw nothing
}

TEST(FontTest, AMissingOrBrokenFileDrawsNothing)
{
    // Find hands back a font object even when the file does not exist; the failure shows as a null
    // atlas, which callers have to check for.
    EXPECT_EQ(Font::Find("fonts/NoSuchFont.ttf")->GetAtlas(20), nullptr);
    EXPECT_EQ(Font::FromBytes({1, 2, 3, 4}, "junk")->GetAtlas(20), nullptr);
}

TEST_F(TextLayoutTest, AnAtlasIsBakedOncePerSize)
{
    EXPECT_EQ(font->GetAtlas(20), atlas);
    EXPECT_NE(font->GetAtlas(21), atlas);
    // Sizes above the maximum are clamped, so both calls end at the same atlas pointer.
    EXPECT_EQ(font->GetAtlas(1000), font->GetAtlas(Font::MaxPixelSize));
}

TEST_F(TextLayoutTest, BestFitShrinksTextThatIsTooWideDownToItsFloor)
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("Fit");
    GameObject& go = scene.CreateGameObject("Name");
    go.AddComponent<RectTransform>(Vector2{200, 40});
    Text& text = go.AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(32);
    text.SetText("Short");
    text.SetBestFit(true, 12);
    // No frame is stepped in this test, so Rebuild is called by hand after each change and before
    // the size is read.
    text.Rebuild();
    const float shortWidth = text.LaidOutSize().x;
    EXPECT_LT(shortWidth, 200.0f); // fits: untouched
    text.SetText("A much longer racing name");
    text.Rebuild();
    EXPECT_NEAR(text.LaidOutSize().x, 200.0f, 0.5f);
    text.SetText("An absurdly long racing name that no panel can hold at any size");
    text.Rebuild();
    EXPECT_GT(text.LaidOutSize().x, 200.0f); // the floor wins
    // At the floor the block is one line at size 12, scaled down from the size 20 atlas. Descent
    // is negative below the baseline, so subtracting it adds: 19 and -5 would give 24 * 0.6 =
    // 14.4.
    EXPECT_NEAR(text.LaidOutSize().y, (atlas->Ascent() - atlas->Descent()) * 12.0f / 20.0f, 0.01f);
}
