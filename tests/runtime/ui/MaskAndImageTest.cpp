/*
 * These tests check what a canvas and its images work out from their rects: clip and cull state
 * under masks, and the mesh built for filled, sliced and aspect-preserving images. Each test
 * builds rects through the shared fixture, sets properties, rebuilds, and only then reads results.
 * The mask test rebuilds through the Canvas, since clipping depends on parents; the image tests
 * call Rebuild on one Image and inspect its vertices and indices. Expected numbers are in local
 * units, with y pointing up.
 */
#include "UiLayoutFixture.h"

#include "runtime/render/Texture2D.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectMask.h"

#include <algorithm>
#include <cmath>

using namespace Runtime;
using namespace Runtime::UI;

using MaskTest = UiLayoutFixture;
using ImageTest = UiLayoutFixture;

TEST_F(MaskTest, NestedMasksIntersectAndCullWhatLiesWhollyOutside)
{
    GameObject& root = Make("Canvas");
    root.AddComponent<RectTransform>(Vector2{1000, 1000});
    Canvas& canvas = root.AddComponent<Canvas>();
    root.GetTransform().SetPosition({5, 6, 7}); // canvas units are its own, wherever it stands

    RectTransform& outer = MakeRect("Outer", &root, {200, 100}); // (-100,-50)..(100,50)
    outer.GetGameObject().AddComponent<RectMask>();
    Image& outerImage = outer.GetGameObject().AddComponent<Image>();
    RectTransform& inner = MakeRect("Inner", &outer.GetGameObject(), {100, 100});
    inner.SetAnchoredPosition({80, 0}); // (30,-50)..(130,50), cut to (30,-50)..(100,50)
    inner.GetGameObject().AddComponent<RectMask>();

    struct Case
    {
        const char* name;
        GameObject* parent;
        Vector2 position, size;
        // True when the image's rect lies wholly outside the clip; one that merely crosses the
        // edge stays false.
        bool culled;
        Rect clip;
    };
    const Rect outerClip{-100, -50, 200, 100};
    // Inner spans x 30 to 130 and outer ends at 100, so the shared width is 100 - 30 = 70.
    const Rect innerClip{30, -50, 70, 100};
    // Positions count from the parent's centre. "Across" spans x 90 to 110, straddling the edge at
    // 100, so it is clipped but not culled. The last case sits at 80 + 40 = 120, spanning 115 to
    // 125: within inner's 130 but past outer's 100.
    const Case cases[] = {
        {"inside outer", &outer.GetGameObject(), {0, 0}, {20, 20}, false, outerClip},
        {"across outer's edge", &outer.GetGameObject(), {100, 0}, {20, 20}, false, outerClip},
        {"beyond outer", &outer.GetGameObject(), {150, 0}, {20, 20}, true, outerClip},
        {"in inner", &inner.GetGameObject(), {0, 0}, {20, 20}, false, innerClip},
        // Inside inner's own rect but outside outer's: the intersection culls it.
        {"in inner, beyond outer", &inner.GetGameObject(), {40, 0}, {10, 10}, true, innerClip},
    };
    // Runs parallel to cases. The steps after the loop pick images by index (0, 2 and 3), so
    // reordering the cases changes what they test.
    std::vector<Image*> images;
    for (const Case& c : cases)
    {
        RectTransform& rect = MakeRect(c.name, c.parent, c.size);
        rect.SetAnchoredPosition(c.position);
        images.push_back(&rect.GetGameObject().AddComponent<Image>());
    }
    canvas.RebuildGraphics();
    EXPECT_FALSE(outerImage.IsClipped()); // a mask does not clip its own graphic
    for (size_t i = 0; i < images.size(); ++i)
    {
        EXPECT_TRUE(images[i]->IsClipped()) << cases[i].name;
        EXPECT_EQ(images[i]->IsCulled(), cases[i].culled) << cases[i].name;
        ExpectRect(images[i]->ClipRect(), cases[i].clip, cases[i].name);
    }
    // Scrolled into view: no longer culled.
    images[2]->GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    canvas.RebuildGraphics();
    EXPECT_FALSE(images[2]->IsCulled());
    // A disabled mask clips nothing.
    outer.GetGameObject().GetComponent<RectMask>()->SetEnabled(false);
    canvas.RebuildGraphics();
    EXPECT_FALSE(images[0]->IsClipped());
    // With outer off, inner's clip is no longer cut at x = 100 and regains its full width of 100.
    ExpectRect(images[3]->ClipRect(), {30, -50, 100, 100}, "inner alone");
    // A destroyed mask is gone from the walk too.
    Destroy(*inner.GetGameObject().GetComponent<RectMask>());
    engine.Step();
    canvas.RebuildGraphics();
    // Outer is still disabled here, so with inner's mask destroyed no active mask remains above
    // this image.
    EXPECT_FALSE(images[3]->IsClipped());
}

namespace
{
// Sums the unsigned area of each triangle in x and y, so winding does not matter. Overlapping
// triangles are counted twice and gaps are missed, which is why the total can be compared with the
// expected bounds. An empty mesh gives 0.
float PolygonArea(const Mesh& mesh)
{
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
    {
        const Vector3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
} // namespace

TEST_F(ImageTest, FillsCutTheQuadHorizontallyVerticallyAndRadially)
{
    RectTransform& rect = MakeRect("Gauge", nullptr, {200, 100}); // (-100,-50)..(100,50)
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    struct Case
    {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect bounds; // of the filled part
    };
    // Rects are x, y, width, height. For 40 % from the top, the height is 0.4 × 100 = 40 and the
    // lower edge is 50 - 40 = 10. A clockwise quarter from the top fills the upper right quadrant,
    // {0, 0, 100, 50}.
    const Case cases[] = {
        {"horizontal 25 % from the left",
         Image::FillMethod::Horizontal,
         Image::OriginLeft,
         true,
         0.25f,
         {-100, -50, 50, 100}},
        {"horizontal 25 % from the right",
         Image::FillMethod::Horizontal,
         Image::OriginRight,
         true,
         0.25f,
         {50, -50, 50, 100}},
        {"vertical 40 % from the top",
         Image::FillMethod::Vertical,
         Image::OriginTop,
         true,
         0.4f,
         {-100, 10, 200, 40}},
        {"radial 25 % from the top, clockwise",
         Image::FillMethod::Radial360,
         Image::Origin360Top,
         true,
         0.25f,
         {0, 0, 100, 50}},
        {"radial 25 % from the top, anticlockwise",
         Image::FillMethod::Radial360,
         Image::Origin360Top,
         false,
         0.25f,
         {-100, 0, 100, 50}},
        {"radial 25 % from the bottom, clockwise",
         Image::FillMethod::Radial360,
         Image::Origin360Bottom,
         true,
         0.25f,
         {-100, -50, 100, 50}},
        {"radial 50 % from the right, clockwise",
         Image::FillMethod::Radial360,
         Image::Origin360Right,
         true,
         0.5f,
         {-100, -50, 200, 50}},
        {"radial 100 %",
         Image::FillMethod::Radial360,
         Image::Origin360Left,
         true,
         1.0f,
         {-100, -50, 200, 100}},
    };
    for (const Case& c : cases)
    {
        // One image serves every case, so all four settings are written each time and none carries
        // over.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        image.Rebuild();
        const Mesh& mesh = image.GetMesh();
        // Stops the test here, because a mesh without vertices would leave min and max at their
        // inverted starting values.
        ASSERT_FALSE(mesh.Indices().empty()) << c.what;
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const Vector3& v : mesh.Vertices())
        {
            min = {std::min(min.x, v.x), std::min(min.y, v.y)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y)};
        }
        ExpectRect({min.x, min.y, max.x - min.x, max.y - min.y}, c.bounds, c.what);
        // Exactly the bounds are covered (the fan has no gaps or overlaps).
        EXPECT_NEAR(PolygonArea(mesh), c.bounds.width * c.bounds.height, 0.01f) << c.what;
    }
    // An eighth from the top clockwise: the triangle from the top-centre to the top-right corner.
    image.SetFillAmount(0.125f);
    image.Rebuild();
    // Origin and direction still come from the last case: left, clockwise. The expected 2500 is
    // the triangle between the centre, the left-centre and the top-left corner. An eighth reaches
    // the corner even though the rect is twice as wide as high, so the sweep is not measured in
    // true degrees.
    EXPECT_NEAR(PolygonArea(image.GetMesh()), 100.0f * 50.0f / 2.0f, 0.01f);
    // Nothing to draw at 0.
    image.SetFillAmount(-1.0f);
    image.Rebuild();
    // The amount set was -1, so this covers input below the range as well: it must give no
    // triangles.
    EXPECT_TRUE(image.GetMesh().Indices().empty());
}

TEST_F(ImageTest, NineSlicingKeepsCornersAndShrinksBordersThatDoNotFit)
{
    RectTransform& rect = MakeRect("Panel", nullptr, {100, 60});
    // Puts the rect's lower left corner at the origin, so the expected coordinates run from 0 to
    // the size.
    rect.SetPivot({0, 0});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(32, 32));
    sprite->border = {4, 8, 12, 16}; // left, bottom, right, top
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    image.Rebuild();
    const auto& v = image.GetMesh().Vertices();
    const auto& uv = image.GetMesh().UVs();
    ASSERT_EQ(v.size(), 16u);
    // Nine quads of two triangles each: 9 × 6 = 54 indices.
    EXPECT_EQ(image.GetMesh().Indices().size(), 54u);
    // Borders keep their size at both ends: 100 - 12 = 88 across and 60 - 16 = 44 up.
    const float xs[4] = {0, 4, 88, 100}, ys[4] = {0, 8, 44, 60};
    // The same borders measured on the 32-pixel texture: 32 - 12 = 20 and 32 - 16 = 16.
    const float us[4] = {0, 4 / 32.0f, 20 / 32.0f, 1}, vs[4] = {0, 8 / 32.0f, 16 / 32.0f, 1};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Vertices go row by row from the bottom, four to a row.
            const size_t i = static_cast<size_t>(y * 4 + x);
            EXPECT_FLOAT_EQ(v[i].x, xs[x]);
            EXPECT_FLOAT_EQ(v[i].y, ys[y]);
            EXPECT_FLOAT_EQ(uv[i].x, us[x]);
            EXPECT_FLOAT_EQ(uv[i].y, vs[y]);
        }
    // Smaller than its borders: they shrink in proportion, the middle row and column close up.
    rect.SetSize({8, 12});
    image.SetFillCenter(false);
    image.Rebuild();
    // Left and right need 4 + 12 = 16 but have 8, so both halve: the left ends at 2 and the right
    // starts at 8 - 6 = 2.
    EXPECT_FLOAT_EQ(image.GetMesh().Vertices()[1].x, 2.0f);
    EXPECT_FLOAT_EQ(image.GetMesh().Vertices()[2].x, 2.0f);
    // Vertices 4 and 8 begin the second and third rows. Bottom and top need 24 but have 12, so
    // they meet at 4.
    EXPECT_FLOAT_EQ(image.GetMesh().Vertices()[4].y, 4.0f);
    EXPECT_FLOAT_EQ(image.GetMesh().Vertices()[8].y, 4.0f);
    // Only the centre quad's 6 indices go; the other closed-up quads still count although they
    // have no area.
    EXPECT_EQ(image.GetMesh().Indices().size(), 48u);
}

TEST_F(ImageTest, PreservedAspectFitsTheSpriteInsideTheRectAtItsPivot)
{
    RectTransform& rect = MakeRect("Icon", nullptr, {200, 100});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(Sprite::Create(std::make_shared<Texture2D>(64, 64)));
    image.SetPreserveAspect(true);
    image.Rebuild();
    const auto& v = image.GetMesh().Vertices();
    // A square sprite in a 200 × 100 rect is limited by the height, giving 100 × 100 around the
    // centred pivot. Vertices 0 and 2 are opposite corners.
    EXPECT_EQ(v[0], Vector3(-50, -50, 0));
    EXPECT_EQ(v[2], Vector3(50, 50, 0));
}
