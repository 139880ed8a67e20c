#include "RenderTestSupport.h"

#include "runtime/render/Texture2D.h"

using namespace Runtime;

namespace
{

// Mip levels come from the texture's own pixels: far away, a fine red and blue chequer of odd and
// even sizes reads as their mean, purple, never as one of the two or as an incomplete texture's black.
TEST_F(RenderTest, MinifiedTextureShowsTheMeanOfItsPixels)
{
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{63, 33}})
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto target = std::make_shared<RenderTexture>(32, 32);
        Camera& camera = MakeCamera(target, Color(0, 0, 0, 1));
        auto texture = std::make_shared<Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(x, y, (x + y) % 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
        texture->Apply();
        auto material = MakeMaterial("Unlit", Color::White());
        material->SetMainTexture(texture);
        GameObject& quad = MakeMesh("Quad", Primitives::Quad(), material, {0, 0, 8});

        const auto pixels = RenderAndRead(*target);
        EXPECT_TRUE(Near(At(pixels, *target, 16, 16), Color32{128, 0, 128, 255}, 24));
        Destroy(quad);
        Destroy(camera.GetGameObject());
        engine.Step();
    }
}

} // namespace
