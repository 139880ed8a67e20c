/*
 * Checks what a canvas works out for its graphics without drawing them: group alpha, quad geometry
 * and the screen scale factor. RebuildGraphics on a root canvas passes alpha down the object tree,
 * and the tests read it back from each Image and its mesh colours. Geometry is tested by calling
 * Rebuild on an image directly, and ScaleFactor by plain numbers, so no window is needed.
 */
#include "runtime/ui/Canvas.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Texture2D.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Runtime;
using namespace Runtime::UI;

class CanvasTest : public ::testing::Test
{
protected:
    GameObject& Child(GameObject& parent, const char* name)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    }

    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("CanvasTest");
};

TEST_F(CanvasTest, GroupAlphasMultiplyDownToEveryGraphic)
{
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    CanvasGroup& outer = root.AddComponent<CanvasGroup>();
    GameObject& panel = Child(root, "Panel");
    CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
    // This image sits on the root, under the outer group alone, and gets 0.5; the icon is under
    // both groups and gets 0.5 × 0.5 = 0.25.
    Image& near = root.AddComponent<Image>();
    Image& deep = Child(panel, "Icon").AddComponent<Image>();
    deep.SetColor({1, 0, 0, 0.8f});

    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    root.GetComponent<Canvas>()->RebuildGraphics();
    EXPECT_FLOAT_EQ(near.AppliedAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(deep.AppliedAlpha(), 0.25f);
    ASSERT_EQ(deep.GetMesh().Colors().size(), 4u);
    // The image's own alpha counts too: 0.8 × 0.25 = 0.2. Red stays at 255, so the colour is not
    // multiplied by alpha.
    EXPECT_EQ(deep.GetMesh().Colors()[0].a, Color32(Color(1, 0, 0, 0.2f)).a);
    EXPECT_EQ(deep.GetMesh().Colors()[0].r, 255);

    // Only the colours change when the alpha does; a disabled group no longer counts.
    outer.SetAlpha(2.0f); // clamped
    // The outer group now gives 1 and the inner none, which leaves the image's own 0.8 in the
    // mesh.
    inner.SetEnabled(false);
    root.GetComponent<Canvas>()->RebuildGraphics();
    EXPECT_FLOAT_EQ(deep.AppliedAlpha(), 1.0f);
    EXPECT_EQ(deep.GetMesh().Colors()[0].a, Color32(Color(1, 0, 0, 0.8f)).a);
}

TEST_F(CanvasTest, AGroupFadesNestedCanvasesToo)
{
    GameObject& root = scene.CreateGameObject("Display");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    GameObject& badge = Child(Child(root, "Content"), "Badge");
    badge.AddComponent<Canvas>();
    Image& picture = Child(badge, "Picture").AddComponent<Image>();
    // Only the outer canvas is rebuilt; the zero must reach the picture through the nested canvas.
    root.GetComponent<Canvas>()->RebuildGraphics();
    EXPECT_FLOAT_EQ(picture.AppliedAlpha(), 0.0f);
    EXPECT_FALSE(badge.GetComponent<Canvas>()->DrawsItself()); // drawn as part of the display
    badge.GetComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_TRUE(badge.GetComponent<Canvas>()->DrawsItself());
}

TEST_F(CanvasTest, AnImageCoversItsRectWithTheSpritesPart)
{
    GameObject& go = scene.CreateGameObject("Image");
    go.AddComponent<RectTransform>(Vector2{40, 20}, Vector2{0, 1});
    Image& image = go.AddComponent<Image>();
    auto texture = std::make_shared<Texture2D>(64, 32);
    image.SetSprite(Sprite::Create(texture, {16, 8, 32, 16}));
    image.Rebuild();
    const auto& v = image.GetMesh().Vertices();
    const auto& uv = image.GetMesh().UVs();
    ASSERT_EQ(v.size(), 4u);
    // Pivot top-left: the rect hangs right and down from the origin.
    EXPECT_EQ(v[0], Vector3(0, -20, 0));
    // Vertex 0 is the bottom-left corner and vertex 2 the top-right. The sprite's pixels become
    // fractions of the 64 × 32 texture: 16/64 and 8/32 give 0.25, (16 + 32)/64 and (8 + 16)/32
    // give 0.75.
    EXPECT_EQ(v[2], Vector3(40, 0, 0));
    EXPECT_FLOAT_EQ(uv[0].x, 0.25f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.25f);
    EXPECT_FLOAT_EQ(uv[2].x, 0.75f);
    EXPECT_FLOAT_EQ(uv[2].y, 0.75f);

    // A new size rebuilds the quad.
    go.GetComponent<RectTransform>()->SetSize({10, 10});
    image.Rebuild();
    EXPECT_EQ(image.GetMesh().Vertices()[2], Vector3(10, 0, 0));
}

TEST_F(CanvasTest, TheReferenceScalerBlendsWidthAndHeightInLogSpace)
{
    Canvas& canvas = scene.CreateGameObject("Screen").AddComponent<Canvas>();
    struct Case
    {
        // The expected scale is (width/1920)^(1 - match) × (height/1080)^match. For 1920 × 2160 at
        // 0.5 the ratios 1 and 2 give √2, where a plain mean would give 1.5. A width of 0 has no
        // logarithm and must yield 1.
        float width, height, match, scale;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f}, {3840, 2160, 0.5f, 2.0f}, {1280, 720, 0.0f, 2.0f / 3.0f},
        {1920, 2160, 0.0f, 1.0f}, {1920, 2160, 1.0f, 2.0f}, {1920, 2160, 0.5f, std::sqrt(2.0f)},
        {0, 1080, 0.5f, 1.0f}, // no view yet
    };
    for (const Case& c : cases)
    {
        canvas.SetReferenceResolution({1920, 1080}, c.match);
        EXPECT_NEAR(canvas.ScaleFactor(c.width, c.height), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
}
