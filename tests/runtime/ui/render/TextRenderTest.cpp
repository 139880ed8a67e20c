// Text drawn by Mesa under a private Xvfb and read back.
#include "../../render/RenderTestSupport.h"

#include "runtime/platform/Paths.h"
#include "runtime/render/Screenshot.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "tests/support/TestPaths.h"

#include <array>
#include <cmath>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
constexpr int Width = 160;
constexpr int Height = 120;

// The background is pure blue, so red and green both being high marks text. Faint edge pixels
// under the threshold are not counted.
bool IsInk(Color32 c)
{
    return c.r > 120 && c.g > 120;
}
} // namespace

// Draws text into a small target and compares where ink lands with where the layout's quads say it
// should be. Lines projects the quads into pixel boxes, and Ink then counts the text pixels in and
// around those boxes.
class TextRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so this one has to stop as
        // well.
        if (IsSkipped())
            return;
        // Font::Find is given paths such as "fonts/DejaVuSans.ttf", which are looked up under this
        // folder.
        Paths::SetResourcesPath(TestSupport::BuildDir() / "content");
    }
    void TearDown() override
    {
        // The override is process-wide and would otherwise reach later tests.
        Paths::ResetOverrides();
        RenderTest::TearDown();
    }

    // Starts inside out, with the minimum above the maximum, so the first corner sets all four
    // edges and a band without quads holds no pixel. Both ends are inclusive.
    struct Band
    {
        int x0 = Width, y0 = Height, x1 = -1, y1 = -1;
        bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };

    // The screen boxes of the text's upper and lower line (split at the rectangle's middle).
    std::array<Band, 2> Lines(const Camera& camera, const Text& text) const
    {
        std::array<Band, 2> bands;
        const Matrix4x4 toWorld = text.GetTransform().LocalToWorldMatrix();
        for (const GlyphQuad& q : text.Quads())
        {
            // Quads are in the text's local space with y up and zero at the middle, so the sign of
            // a quad's centre picks its line.
            Band& b = bands[(q.top + q.bottom) * 0.5f > 0.0f ? 0 : 1];
            // Two opposite corners are enough because the text is not rotated towards the camera.
            for (const Vector3 corner : {Vector3{q.left, q.bottom, 0}, Vector3{q.right, q.top, 0}})
            {
                const Vector3 s = camera.WorldToScreenPoint(toWorld.MultiplyPoint3x4(corner));
                // Rounded outwards, so pixels that a glyph covers only in part still fall inside
                // the box.
                b.x0 = std::min(b.x0, static_cast<int>(std::floor(s.x)));
                b.x1 = std::max(b.x1, static_cast<int>(std::ceil(s.x)));
                b.y0 = std::min(b.y0, static_cast<int>(std::floor(s.y)));
                b.y1 = std::max(b.y1, static_cast<int>(std::ceil(s.y)));
            }
        }
        return bands;
    }

    // Ink inside each line's box, and outside both.
    std::array<int, 3> Ink(const std::vector<Color32>& pixels, const std::array<Band, 2>& lines,
                           const RenderTexture& target) const
    {
        std::array<int, 3> ink{};
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                if (!IsInk(At(pixels, target, x, y)))
                    continue;
                // Each ink pixel counts once, for the upper line if the boxes overlap. Index 2
                // collects stray ink that no quad accounts for.
                ++ink[lines[0].Holds(x, y) ? 0 : lines[1].Holds(x, y) ? 1 : 2];
            }
        return ink;
    }
};

TEST_F(TextRenderTest, AWrappedCyrillicLabelDrawsOnTwoLinesWithoutQuestionMarks)
{
    auto target = std::make_shared<RenderTexture>(Width, Height);
    Camera& camera = MakeCamera(target, Color(0, 0, 1, 1), {0, 0, -1.2f});

    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>(Vector2{120, 90});
    root.AddComponent<Canvas>();
    // Scales 120 by 90 units down to 1.2 by 0.9 in the world, which suits a camera 1.2 away.
    root.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& label = scene.CreateGameObject("Label");
    label.GetTransform().SetParent(&root.GetTransform(), false);
    label.AddComponent<RectTransform>(Vector2{100, 60});
    Text& text = label.AddComponent<Text>();
    text.SetFont(Font::Find("fonts/DejaVuSans.ttf"));
    text.SetFontSize(18);
    text.SetAlignment(TextAnchor::MiddleCenter);
    // The label is 100 units wide, too narrow for both words at this size, so the space becomes
    // the line break.
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text.SetText("\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2 "
                 "\xD0\x9C\xD1\x83\xD0\xB4\xD1\x80\xD1\x8B\xD0\xB9"); // "Ярослав Мудрый"

    auto pixels = RenderAndRead(*target);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(Width * Height));
    (void)Screenshot::WritePng((TestSupport::BuildDir() / "text-cyrillic.png").string(),
                               {Width, Height, pixels});
    ASSERT_EQ(text.LineCount(), 2u);
    EXPECT_EQ(text.MissingGlyphs(), 0u);
    // Seven letters and six; the space makes no quad.
    ASSERT_EQ(text.Quads().size(), 13u);
    // No quad samples the '?' glyph.
    const GlyphInfo* question = Font::Find("fonts/DejaVuSans.ttf")->GetAtlas(18)->Glyph('?');
    // A quad shows a glyph if it starts at the same atlas corner. The comparison needs the atlas
    // of the text's own size, 18.
    for (const GlyphQuad& q : text.Quads())
        EXPECT_FALSE(q.u0 == question->u0 && q.v0 == question->v0);

    auto lines = Lines(camera, text);
    // Two pixels of slack cover the outward rounding of both boxes.
    EXPECT_GT(lines[0].y0, lines[1].y1 - 2); // one band above the other (screen y up)
    auto ink = Ink(pixels, lines, *target);
    EXPECT_GT(ink[0], 40);
    EXPECT_GT(ink[1], 40);
    EXPECT_LT(ink[2], 5);

    // New characters go into the same atlas by a partial upload, and draw at once.
    text.SetText(
        "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"); // "Αθήνα Ωμέγα"
    pixels = RenderAndRead(*target);
    ASSERT_EQ(text.LineCount(), 2u);
    EXPECT_EQ(text.MissingGlyphs(), 0u);
    // The boxes are worked out again, since the new text has new quads.
    lines = Lines(camera, text);
    ink = Ink(pixels, lines, *target);
    EXPECT_GT(ink[0], 30);
    EXPECT_GT(ink[1], 30);
    EXPECT_LT(ink[2], 5);
}

TEST_F(TextRenderTest, ACjkNameDrawsFromTheFallbackFont)
{
    auto target = std::make_shared<RenderTexture>(Width, Height);
    Camera& camera = MakeCamera(target, Color(0, 0, 1, 1), {0, 0, -1.2f});
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>(Vector2{120, 90});
    root.AddComponent<Canvas>();
    root.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // The text sits on the canvas object itself, so its rectangle is 120 by 90.
    Text& text = root.AddComponent<Text>();
    text.SetFont(Font::Find("fonts/DejaVuSans.ttf"));
    text.SetFontSize(30);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetText("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"); // 王小明
    const auto pixels = RenderAndRead(*target);
    // None missing, though DejaVu Sans has no Chinese characters, so the glyphs came from another
    // font.
    EXPECT_EQ(text.MissingGlyphs(), 0u);
    ASSERT_EQ(text.Quads().size(), 3u);
    const auto lines = Lines(camera, text);
    const auto ink = Ink(pixels, lines, *target);
    // A single centred line straddles the middle, so its quads may fall in either band and the two
    // counts are added.
    EXPECT_GT(ink[0] + ink[1], 100);
    EXPECT_LT(ink[2], 5);
}
