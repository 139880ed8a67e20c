// Fills and masks drawn by Mesa under a private Xvfb and read back.
#include "../render/RenderTestSupport.h"

#include "runtime/ui/Canvas.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

#include <cstdlib>

using namespace Runtime;

// Adds a screen-space canvas and plain red images to the render test base. Each test builds its
// tree, renders once into the small target and probes single pixels of the result.
class UiPixelTest : public RenderTest
{
protected:
    // A screen canvas over a 192 × 108 target: one pixel is ten UI units, the centre at (96, 54).
    GameObject& ScreenCanvas()
    {
        target = std::make_shared<RenderTexture>(192, 108);
        Camera& camera = MakeCamera(target, Color(0, 0, 0, 1));
        GameObject& root = scene.CreateGameObject("Canvas");
        root.AddComponent<UI::RectTransform>();
        root.AddComponent<UI::Canvas>().SetScreenSpace(camera);
        return root;
    }
    // The image keeps a zero local offset, so it is centred on its parent. Full red on the black
    // background makes a probe either clearly covered or clearly empty.
    UI::Image& RedImage(GameObject& parent, Vector2 size)
    {
        GameObject& go = scene.CreateGameObject("Image");
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.AddComponent<UI::RectTransform>(size);
        UI::Image& image = go.AddComponent<UI::Image>();
        image.SetColor(Color(1, 0, 0, 1));
        return image;
    }
    std::shared_ptr<RenderTexture> target;
};

TEST_F(UiPixelTest, ARadialFillAtAQuarterCoversOneQuadrant)
{
    GameObject& root = ScreenCanvas();
    UI::Image& gauge = RedImage(root, {800, 800}); // 80 × 80 pixels around the centre
    gauge.SetType(UI::Image::Type::Filled);
    gauge.SetFillMethod(UI::Image::FillMethod::Radial360);
    gauge.SetFillOrigin(UI::Image::Origin360Top);
    gauge.SetFillClockwise(true);
    // A quarter turn clockwise from the top sweeps from twelve to three o'clock, which is the top
    // right quadrant.
    gauge.SetFillAmount(0.25f);
    const auto pixels = RenderAndRead(*target);
    const Color32 red(255, 0, 0, 255), black(0, 0, 0, 255);
    struct Probe
    {
        // The gauge covers x from 56 to 136 and y from 14 to 94. The probe at (134, 92) lies two
        // pixels inside its corner, so it is red only if the fill reaches the corners of the
        // square and is not cut to a circle. The one at x = 140 is four pixels beyond the right
        // edge.
        const char* where;
        int x, y;
        Color32 expected;
    };
    // Rows count from the bottom.
    const Probe probes[] = {
        {"top right", 116, 74, red},      {"top right, near its corner", 134, 92, red},
        {"top left", 76, 74, black},      {"bottom left", 76, 34, black},
        {"bottom right", 116, 34, black}, {"outside the rect", 140, 74, black},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(At(pixels, *target, p.x, p.y), p.expected, 2)) << p.where;
}

TEST_F(UiPixelTest, AMaskCutsAGraphicAcrossItsEdge)
{
    GameObject& root = ScreenCanvas();
    GameObject& mask = scene.CreateGameObject("Mask");
    mask.GetTransform().SetParent(&root.GetTransform(), false);
    mask.AddComponent<UI::RectTransform>(Vector2{400, 400}); // 40 × 40 pixels
    mask.AddComponent<UI::RectMask>();
    // The image is 120 × 20 pixels and covers x from 36 to 156, while the mask covers 76 to 116.
    // The probes at 126 and 66 therefore lie on the image but outside the mask, and are black only
    // because the mask cuts there.
    RedImage(mask, {1200, 200});
    const auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 96 + 15, 54), Color32(255, 0, 0, 255), 2)) << "inside the mask";
    EXPECT_TRUE(Near(At(pixels, *target, 96 - 15, 54), Color32(255, 0, 0, 255), 2)) << "inside the mask";
    EXPECT_TRUE(Near(At(pixels, *target, 96 + 30, 54), Color32(0, 0, 0, 255), 2)) << "cut off right";
    EXPECT_TRUE(Near(At(pixels, *target, 96 - 30, 54), Color32(0, 0, 0, 255), 2)) << "cut off left";
}

TEST_F(UiPixelTest, AMaskCutsTextToo)
{
    GameObject& root = ScreenCanvas();
    GameObject& mask = scene.CreateGameObject("Mask");
    mask.GetTransform().SetParent(&root.GetTransform(), false);
    mask.AddComponent<UI::RectTransform>(Vector2{400, 600}); // 40 × 60 pixels around the centre
    mask.AddComponent<UI::RectMask>();
    GameObject& label = scene.CreateGameObject("Label");
    label.GetTransform().SetParent(&mask.GetTransform(), false);
    // The label is 180 pixels wide, far wider than its mask, so the label's own rect is not what
    // limits the text to the middle.
    label.AddComponent<UI::RectTransform>(Vector2{1800, 600});
    UI::Text& text = label.AddComponent<UI::Text>();
    text.SetFont(UI::Font::Find("fonts/DejaVuSans-Bold.ttf"));
    // Ten units make a pixel, so the letters are set at 40 pixels, large enough to leave many
    // fully lit pixels.
    text.SetFontSize(400.0f);
    text.SetAlignment(UI::TextAnchor::MiddleCenter);
    text.SetColor(Color(1, 1, 1, 1));
    text.SetText("MMMMMMMMM"); // wider than the mask on both sides
    const auto pixels = RenderAndRead(*target);
    // Lit pixels are sorted by their horizontal distance from the centre column alone; the mask is
    // 40 pixels wide, so its half width is 20.
    int inside = 0, outside = 0;
    for (int y = 0; y < 108; ++y)
    {
        for (int x = 0; x < 192; ++x)
        {
            // The text is white on black, so the red channel is enough. Pixels below half
            // brightness, such as faint smoothed glyph edges, are not counted.
            if (At(pixels, *target, x, y).r < 128)
                continue;
            (std::abs(x - 96) < 20 ? inside : outside) += 1;
        }
    }
    // Without this check an empty picture would pass the test, because it has nothing outside the
    // mask either.
    EXPECT_GT(inside, 100) << "the glyphs inside the mask are drawn";
    EXPECT_EQ(outside, 0) << "nothing of the text lies outside the mask";
}
