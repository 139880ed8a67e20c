/*
 * Checks the parts of the render code that must work without a window or graphics context.
 * Components, materials and textures keep their data on the CPU side, so they can be set up and
 * read back, while drawing does nothing and GPU resources are not created. The other tests cover
 * material copies, shader defaults, load errors, the oblique projection and pixel copying, which
 * are plain calculations on that data.
 */
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Texture2D.h"
#include "runtime/render/Window.h"

#include <gtest/gtest.h>

using namespace Runtime;

namespace
{

TEST(HeadlessRender, NoWindowNoContextAndComponentsKeepTheirData)
{
    Engine engine(EngineOptions{.headless = true});
    auto& render = engine.AddSystem<RenderSystem>();
    Scene& scene = SceneManager::CreateScene("Headless");
    auto& go = scene.CreateGameObject("Cube");
    auto mesh = Primitives::Box();
    go.AddComponent<MeshFilter>(mesh);
    auto material = std::make_shared<Material>("Standard");
    material->SetMainColor(Color::Red());
    auto& renderer = go.AddComponent<MeshRenderer>(material);
    auto& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
    auto target = std::make_shared<RenderTexture>(64, 64);
    camera.SetTargetTexture(target);

    engine.RunFrames(3);
    // An explicit render call takes another path than the frame loop and must be just as harmless
    // without a context.
    camera.Render();

    EXPECT_TRUE(render.Headless());
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_EQ(render.LastFrame().drawCalls, 0);
    EXPECT_FALSE(target->IsCreated());
    // With no GPU texture behind the target there is nothing to read, and the result is empty
    // rather than 64 × 64 blank pixels.
    EXPECT_TRUE(target->ReadPixels().empty());
    EXPECT_EQ(target->NativeHandle(), 0u);
    // A box has 6 faces with 4 corners each. Corners are not shared between faces because every
    // face needs its own normals.
    EXPECT_EQ(mesh->Vertices().size(), 24u);
    EXPECT_EQ(renderer.SharedMaterial()->GetMainColor(), Color::Red());
    // The width comes from the assigned target's description, even though the texture itself was
    // not created.
    EXPECT_EQ(camera.PixelWidth(), 64);
}

TEST(HeadlessRender, OwnMaterialCopiesLeaveTheSharedOneAlone)
{
    Engine engine(EngineOptions{.headless = true});
    Scene& scene = SceneManager::CreateScene("Materials");
    auto shared = std::make_shared<Material>("Standard");
    shared->SetMainColor(Color::White());
    auto& a = scene.CreateGameObject("A").AddComponent<MeshRenderer>(shared);
    auto& b = scene.CreateGameObject("B").AddComponent<MeshRenderer>(shared);
    // Asking for the material gives this renderer its own copy, so the colour change reaches
    // neither the shared material nor the other renderer.
    a.GetMaterial()->SetMainColor(Color::Red());
    EXPECT_EQ(shared->GetMainColor(), Color::White());
    EXPECT_EQ(b.SharedMaterial()->GetMainColor(), Color::White());
    // A second call returns the same copy, which has also taken the shared material's place in the
    // list; otherwise the red set above would be lost.
    EXPECT_EQ(a.GetMaterial(), a.Materials()[0].get());
    EXPECT_EQ(a.GetMaterial()->GetMainColor(), Color::Red());
}

TEST(HeadlessRender, PropertiesReadTheirShaderDefaultsUntilSet)
{
    Material material("Blob Shadow");
    EXPECT_EQ(material.GetColor("_TintColor"), Color::White());
    // A name the shader does not declare reads as transparent black instead of failing.
    EXPECT_EQ(material.GetColor("_Unknown"), Color(0, 0, 0, 0));
    material.SetColor("_TintColor", Color(1, 1, 1, 0.25f));
    EXPECT_EQ(material.GetColor("_TintColor").a, 0.25f);
    material.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(material.GetTextureOffset("_MainTex").x, 0.5f);
    // Setting the offset must leave the scale at its default of 1.
    EXPECT_EQ(material.GetTextureScale("_MainTex").y, 1.0f);
    EXPECT_EQ(material.RenderQueue(), Shader::Find("Blob Shadow")->RenderQueue());
}

TEST(HeadlessRender, PicturesLoadWithClearErrorsForBadInput)
{
    const auto missing = Texture2D::LoadFromFile("/nonexistent/picture.png");
    EXPECT_FALSE(missing);
    // The message has to name the path, so that a missing picture can be traced from the log.
    EXPECT_NE(missing.Error().find("/nonexistent/picture.png"), std::string::npos);
    // Begins like a PNG and then breaks off, so it must end in an error with a message and not in
    // a texture.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const auto broken = Texture2D::LoadFromMemory(junk, sizeof(junk));
    EXPECT_FALSE(broken);
    EXPECT_FALSE(broken.Error().empty());
}

// Points on the clip plane land on the near plane (NDC z = −1); points on the camera's side of it
// are clipped; the far plane still holds for points beyond.
TEST(HeadlessRender, ObliqueProjectionMovesTheNearPlaneOntoTheClipPlane)
{
    Engine engine(EngineOptions{.headless = true});
    Scene& scene = SceneManager::CreateScene("Oblique");
    auto& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
    camera.SetAspect(1.0f);
    // Camera space looks down −Z. Plane z = −5 tilted a little: n = (0, 0.2, −1) normalised, through
    // (0, 0, −5); the camera at the origin is on its negative side.
    const Vector3 n = Vector3(0, 0.2f, -1).Normalized();
    const Vector3 onPlane{0, 0, -5};
    // The plane is the set of points v with n · v + d = 0. Here n · onPlane is about 4.9, so d is
    // about -4.9, and the origin gives a negative value.
    const float d = -Vector3::Dot(n, onPlane);
    const Matrix4x4 p = camera.CalculateObliqueMatrix(Vector4(n, d));
    // Projects a camera-space point and divides by w, which gives the depth that clipping compares
    // with -1 and 1.
    const auto ndcZ = [&](Vector3 v)
    {
        const Vector4 c = p * Vector4(v, 1.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(onPlane), -1.0f, 1e-3f);
    // Another point of the plane: move along a direction inside it.
    const Vector3 along = Vector3::Cross(n, Vector3::Right()).Normalized();
    EXPECT_NEAR(ndcZ(onPlane + along * 1.5f), -1.0f, 1e-3f);
    // At z = -3 the point is between the camera and the plane, so its depth falls below -1 and it
    // is clipped.
    EXPECT_LT(ndcZ({0, 0, -3}), -1.0f);
    const float beyond = ndcZ({0, 0, -50});
    EXPECT_GT(beyond, -1.0f);
    EXPECT_LT(beyond, 1.0f);
}

} // namespace

TEST(HeadlessRender, PixelBlocksAreClippedAndResizingKeepsTheLowerLeftPixels)
{
    Texture2D texture(4, 3, Color32{0, 0, 0, 0});
    const Color32 red{255, 0, 0, 255};
    const std::vector<Color32> block(9, red);
    // A 3 × 3 block hanging over the right and top edges: only the part inside is written.
    texture.SetPixelBlock(2, 1, 3, 3, block.data());
    // The starting fill and the later blue fill both have red 0, so a red value of 255 marks
    // exactly the pixels written from the block.
    const auto painted = [&](int x, int y) { return texture.GetPixel(x, y).r == 255; };
    // The block at (2, 1) would cover columns 2 to 4 and rows 1 to 3. The texture is 4 × 3, so
    // only columns 2 and 3 in rows 1 and 2 may change.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(painted(x, y), x >= 2 && y >= 1) << x << "," << y;
    texture.SetPixelBlock(-2, -2, 3, 3, block.data()); // reaches in to (0, 0) only
    EXPECT_TRUE(painted(0, 0));
    EXPECT_FALSE(painted(1, 0));
    EXPECT_FALSE(painted(0, 1));

    texture.Resize(8, 6, Color32{0, 0, 255, 255});
    ASSERT_EQ(texture.Width(), 8);
    ASSERT_EQ(texture.Height(), 6);
    EXPECT_TRUE(painted(0, 0));
    EXPECT_TRUE(painted(3, 2));
    // This pixel lay inside the old area but was not painted, so the resize must not turn it red.
    EXPECT_FALSE(painted(1, 1));
    EXPECT_EQ(texture.GetPixel(5, 4).b, 255); // new pixels take the fill
    // Column 3 existed before, but row 4 did not, so the fill must also reach the new rows above
    // old columns.
    EXPECT_EQ(texture.GetPixel(3, 4).b, 255);
}
