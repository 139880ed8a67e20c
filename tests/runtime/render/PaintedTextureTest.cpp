#include "RenderTestSupport.h"

#include "runtime/render/PaintedTexture.h"

using namespace Runtime;

namespace
{

constexpr Color32 BLUE{0, 0, 255, 255};

// Fills the picture blue and counts how often it was asked to.
PaintedTexture::Painter BluePainter(int& paints)
{
    return [&paints](Texture2D& picture)
    {
        ++paints;
        picture.SetPixels(std::vector<Color32>(picture.Pixels().size(), BLUE));
    };
}

// Without a graphics context nothing is painted, yet the size is known; the pixels, once asked for,
// are painted exactly once.
TEST(PaintedTextureTest, PaintsOnlyWhenItsPixelsAreFirstNeeded)
{
    int paints = 0;
    PaintedTexture texture(256, 128, BluePainter(paints));
    EXPECT_EQ(texture.Width(), 256);
    EXPECT_EQ(texture.Height(), 128);
    EXPECT_EQ(texture.NativeHandle(), 0u);
    EXPECT_FALSE(texture.Painted());
    EXPECT_EQ(paints, 0);

    EXPECT_EQ(texture.Picture().Width(), 256);
    EXPECT_EQ(texture.Picture().GetPixel(255, 127), BLUE);
    EXPECT_TRUE(texture.Painted());
    EXPECT_EQ(paints, 1);
}

// The first draw paints and uploads it: a quad textured with it shows its colour.
TEST_F(RenderTest, PaintedTextureIsPaintedAtItsFirstDraw)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    MakeCamera(target, Color(0.2f, 0.2f, 0.2f, 1));
    int paints = 0;
    auto texture = std::make_shared<PaintedTexture>(8, 8, BluePainter(paints));
    auto material = MakeMaterial("Unlit", Color::White());
    material->SetMainTexture(texture);
    MakeMesh("Quad", Primitives::Quad(), material, {0, 0, 1});

    const auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), BLUE, 2));
    EXPECT_EQ(paints, 1);
    RenderAndRead(*target);
    EXPECT_EQ(paints, 1);
}

} // namespace
