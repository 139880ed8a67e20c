/*
 * Checks which font face each character comes from, how an atlas grows, and when its pixels are
 * drawn. Text goes through TextLayout, which reports quads and missing characters, while the
 * Glyphs helper asks the same atlas for each character's glyph to see its face and codepoint. The
 * atlas tests build fonts of their own from the file's bytes, so they start with an empty atlas.
 * Resource path and pixel keeping are static settings, which the fixture resets after each test.
 */
#include "runtime/platform/Paths.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/TextLayout.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <set>

using namespace Runtime;
using namespace Runtime::UI;

class FontScriptsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the lookup, since font names are relative to the resources path.
        Paths::SetResourcesPath(TestSupport::BuildDir() / "content");
        font = Font::Find("fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font->IsValid());
    }
    void TearDown() override
    {
        // Some tests switch this on; left on, it would make the next headless atlas rasterise.
        Font::SetKeepPixels(false);
        Paths::ResetOverrides();
    }

    // Every character's glyph, in order, as the layout found them.
    std::vector<const GlyphInfo*> Glyphs(FontAtlas& atlas, std::string_view text)
    {
        std::vector<const GlyphInfo*> out;
        // NextCodepoint moves the index past the bytes it decodes, so the loop has no step of its
        // own.
        for (size_t at = 0; at < text.size();)
            out.push_back(atlas.Glyph(NextCodepoint(text, at)));
        return out;
    }

    std::shared_ptr<Font> font;
};

TEST_F(FontScriptsTest, LatinGreekAndCyrillicNamesDrawFromTheMainFont)
{
    FontAtlas& atlas = *font->GetAtlas(24);
    TextLayout layout;
    // The d of the second word is written as an escape: a plain d after \xB3 would be read as one
    // more hex digit.
    for (std::string_view name :
         {"Zo\xC3\xAB \xC5\x81\xC3\xB3\x64\xC5\xBA \xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2",
          "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"}) // "Zoë Łódź Ярослав", "Αθήνα"
    {
        layout.Layout(atlas, name, {}, {0, 0, 400, 50});
        EXPECT_EQ(layout.MissingCount(), 0u) << name;
        size_t letters = 0;
        for (const GlyphInfo* g : Glyphs(atlas, name))
        {
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->face, 0) << name;
            // A character no font has is given the '?' glyph, whose codepoint gives the
            // substitution away.
            EXPECT_NE(g->codepoint, static_cast<uint32_t>('?'));
            letters += g->codepoint != ' ' ? 1 : 0;
        }
        // Spaces have a glyph but no quad: the first name has 16 characters and 14 quads.
        EXPECT_EQ(layout.Quads().size(), letters) << name;
    }
}

TEST_F(FontScriptsTest, ACjkNameComesFromTheFallbackFontAndTheUnknownFromQuestionMark)
{
    FontAtlas& atlas = *font->GetAtlas(24);
    const std::string_view name = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"; // 王小明
    TextLayout layout;
    layout.Layout(atlas, name, {}, {0, 0, 400, 50});
    EXPECT_EQ(layout.MissingCount(), 0u);
    EXPECT_EQ(layout.Quads().size(), 3u);
    for (const GlyphInfo* g : Glyphs(atlas, name))
    {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->face, 1); // the fallback
        EXPECT_GT(g->advance, 0.0f);
    }
    const GlyphInfo* unknown = atlas.Glyph(0x10FFFD);
    // The same pointer, not just an equal glyph: unknown characters share the one '?' entry.
    EXPECT_EQ(unknown, atlas.Glyph('?'));

    // Without fallbacks the same name is three '?'.
    auto alone = Font::FromBytes(Paths::ReadResource("fonts/DejaVuSans.ttf").Value(), "alone");
    // Done on a font built from bytes, so the fixture's font keeps its fallbacks.
    alone->SetFallbacks({});
    layout.Layout(*alone->GetAtlas(24), name, {}, {0, 0, 400, 50});
    EXPECT_EQ(layout.MissingCount(), 3u);
}

TEST_F(FontScriptsTest, TheAtlasGrowsWithoutMovingGlyphsAndKeepsTheirPixels)
{
    Font::SetKeepPixels(true);
    auto fresh = Font::FromBytes(Paths::ReadResource("fonts/DejaVuSans.ttf").Value(), "fresh");
    FontAtlas& atlas = *fresh->GetAtlas(40);
    // A copy, so that the place from before the growth can be compared with the one after it.
    const GlyphInfo first = *atlas.Glyph('A');
    atlas.PreparePixels();
    const int side = atlas.Width();
    // The glyph's coverage, summed over its cell.
    const auto ink = [&](const GlyphInfo& g)
    {
        // Cell bounds are in texels, not 0 to 1, and the right and bottom ends are exclusive.
        int sum = 0;
        for (int y = static_cast<int>(g.v0); y < static_cast<int>(g.v1); ++y)
            for (int x = static_cast<int>(g.u0); x < static_cast<int>(g.u1); ++x)
                sum += atlas.GetTexture()->GetPixel(x, y).a;
        return sum;
    };
    const int before = ink(first);
    // As much as 20 fully covered texels, so the later equality cannot hold merely because both
    // sums are zero.
    EXPECT_GT(before, 255 * 20);

    // Some 1500 CJK ideographs overflow the first atlas several times over.
    std::vector<const GlyphInfo*> glyphs;
    // The pointers are read only after all the growth, so this also relies on glyph entries
    // keeping their addresses.
    for (uint32_t c = 0x4E00; c < 0x4E00 + 1500; ++c)
        glyphs.push_back(atlas.Glyph(c));
    atlas.PreparePixels();
    EXPECT_GE(atlas.Width(), side * 4);
    EXPECT_EQ(atlas.GetTexture()->Width(), atlas.Width());
    EXPECT_EQ(atlas.Glyph('A')->u0, first.u0);
    EXPECT_EQ(atlas.Glyph('A')->v0, first.v0);
    // An equal sum at an unchanged place shows that the old pixels survived the larger texture.
    EXPECT_EQ(ink(*atlas.Glyph('A')), before);

    // No two glyphs share a texel, and each holds some ink.
    std::vector<bool> used(static_cast<size_t>(atlas.Width()) * static_cast<size_t>(atlas.Height()));
    size_t overlaps = 0, blank = 0, missing = 0;
    // The early letter joins the check, as growth could have placed an ideograph over it.
    glyphs.push_back(atlas.Glyph('A'));
    for (const GlyphInfo* g : glyphs)
    {
        // Substitutes are counted and skipped: several would share the one '?' cell and be taken
        // for overlaps.
        if (!g || g->codepoint == '?')
        {
            ++missing;
            continue;
        }
        bool inked = false;
        for (int y = static_cast<int>(g->v0); y < static_cast<int>(g->v1); ++y)
            for (int x = static_cast<int>(g->u0); x < static_cast<int>(g->u1); ++x)
            {
                const size_t i =
                    static_cast<size_t>(y) * static_cast<size_t>(atlas.Width()) + static_cast<size_t>(x);
                overlaps += used[i] ? 1 : 0;
                used[i] = true;
                inked |= atlas.GetTexture()->GetPixel(x, y).a > 0;
            }
        blank += inked ? 0 : 1;
    }
    EXPECT_EQ(overlaps, 0u);
    EXPECT_EQ(blank, 0u);
    EXPECT_EQ(missing, 0u);
}

TEST_F(FontScriptsTest, HeadlessAtlasesKeepOnlyMetricsUntilPixelsAreWanted)
{
    auto fresh = Font::FromBytes(Paths::ReadResource("fonts/DejaVuSans.ttf").Value(), "metrics");
    FontAtlas& atlas = *fresh->GetAtlas(20);
    TextLayout layout;
    layout.Layout(atlas, "Metrics", {}, {0, 0, 200, 40});
    EXPECT_EQ(layout.Quads().size(), 7u);
    EXPECT_EQ(atlas.GetTexture()->Width(), 1); // nothing rasterised
    // Pixels wanted later (a window opened): what was placed is drawn then.
    Font::SetKeepPixels(true);
    // The text is not laid out again; the glyphs placed while only metrics were kept must now get
    // their pixels.
    atlas.PreparePixels();
    ASSERT_EQ(atlas.GetTexture()->Width(), atlas.Width());
    const GlyphInfo& m = *atlas.Glyph('M');
    int ink = 0;
    // Counts texels more than half covered, so faint edges alone would not pass.
    for (int y = static_cast<int>(m.v0); y < static_cast<int>(m.v1); ++y)
        for (int x = static_cast<int>(m.u0); x < static_cast<int>(m.u1); ++x)
            ink += atlas.GetTexture()->GetPixel(x, y).a > 128 ? 1 : 0;
    EXPECT_GT(ink, 20);
}
