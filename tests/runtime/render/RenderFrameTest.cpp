/*
 * Renders small scenes through a real GL context and checks chosen pixels, frame counters and
 * window state. A typical test builds a camera, light and meshes in the fixture's scene, steps the
 * engine once, and reads back the target texture, or the window by way of a saved screenshot.
 * Colours are picked so that one pixel tells right from wrong, for example red in front of blue.
 * Fog, ambient light and shader globals live outside the scene and are shared by the whole
 * process, so the fixture resets them around a test; whatever a test needs must be set in its own
 * body, before the step.
 */
#include "RenderTestSupport.h"

#include "runtime/core/LayerMask.h"
#include "runtime/render/Screenshot.h"
#include "runtime/render/Texture2D.h"

#include "tests/support/TestPaths.h"

#include <SDL2/SDL.h>

#include <filesystem>

using namespace Runtime;

namespace
{

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
// The 0.2 background used by several cameras below, as bytes: 0.2 × 255 = 51.
constexpr Color32 GREY{51, 51, 51, 255};

// The smallest full path: one lit cube, one camera, one frame. The centre pixel proves the cube is
// drawn and lit, the corner pixel proves the clear colour, and the counters prove that nothing was
// drawn twice.
TEST_F(RenderTest, RedCubeInFrontOfTheCameraIsRedAtTheCentreAndBackgroundAtTheEdge)
{
    auto target = std::make_shared<RenderTexture>(64, 48);
    MakeCamera(target, Color(0.2f, 0.2f, 0.2f, 1));
    // Needed for the exact colour check: the light hits the front face squarely and ambient is
    // zero, so the lit result equals the albedo. Without the light the Standard cube would not
    // come out as full red.
    MakeHeadOnLight();
    MakeMesh("Cube", Primitives::Box(), MakeMaterial("Standard", Color::Red()), {0, 0, 5});

    const auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 32, 24), RED, 2));
    EXPECT_TRUE(Near(At(pixels, *target, 1, 1), GREY, 2));
    EXPECT_EQ(render->LastFrame().drawCalls, 1);
    EXPECT_EQ(render->LastFrame().cameras, 1);
}

TEST_F(RenderTest, ScreenshotOfTheWindowIsAPngAPersonCanOpen)
{
    // A null target makes this camera draw to the window, which is what the screenshot captures.
    MakeCamera(nullptr, Color(0.2f, 0.2f, 0.2f, 1));
    MakeHeadOnLight();
    MakeMesh("Cube", Primitives::Box(), MakeMaterial("Standard", Color::Red()), {0, 0, 5});
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "frame.png").string();
    // This only files a request. The step that follows renders the frame and must have the file
    // written by the time it returns, because it is loaded straight afterwards.
    Screenshot::SaveAtEndOfFrame(path);
    engine.Step();

    const auto loaded = Texture2D::LoadFromFile(path);
    // Stops here on a failed load, since the checks below read through the picture.
    ASSERT_TRUE(loaded) << loaded.Error();
    const auto& picture = loaded.Value();
    // The size is compared in pixels rather than window units; the two differ on a high-DPI
    // display.
    ASSERT_EQ(picture->Width(), render->GetWindow()->PixelWidth());
    ASSERT_EQ(picture->Height(), render->GetWindow()->PixelHeight());
    EXPECT_TRUE(Near(picture->GetPixel(picture->Width() / 2, picture->Height() / 2), RED, 2));
    EXPECT_TRUE(Near(picture->GetPixel(2, 2), GREY, 2));
}

// Every built-in shader draws (compiles, links, reads its properties) and none leaves the screen
// untouched.
TEST_F(RenderTest, EveryBuiltInShaderDrawsSomething)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    MakeCamera(target, Color(0.5f, 0.5f, 0.5f, 1));
    MakeHeadOnLight();
    // Made without a material because the loop gives the cube a new one for each shader. It is
    // three units wide, so it covers the centre pixel with room to spare.
    auto& cube = MakeMesh("Cube", Primitives::Box({3, 3, 1}), nullptr, {0, 0, 4});
    // Must come before the loop, which looks up "Test/Surface" by name and stops at a shader it
    // cannot find.
    RegisterSurfaceShader();
    for (const char* name : {"Standard", "Unlit", "Transparent", "Test/Surface", "Particles/Additive",
                             "Particles/Alpha Blended", "Sprite", "Blob Shadow", "Reflective"})
    {
        SCOPED_TRACE(name);
        auto shader = Shader::Find(name);
        ASSERT_TRUE(shader);
        auto material = std::make_shared<Material>(shader);
        material->SetMainColor(Color(0.1f, 0.9f, 0.2f, 0.8f));
        // Set next to the main colour so that a shader which tints through this property gets the
        // same colour as the others.
        material->SetColor("_TintColor", Color(0.1f, 0.9f, 0.2f, 0.8f));
        cube.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        const auto pixels = RenderAndRead(*target);
        // Asked only after a frame has used the shader, so that a failure while drawing is seen as
        // well, with the shader's own message in the output.
        EXPECT_FALSE(shader->CompileFailed()) << shader->Error();
        EXPECT_EQ(render->LastFrame().drawCalls, 1);
        // The 0.5 background reads back as about 128 per channel. Near fails as soon as one
        // channel is more than 3 away, so any visible tint, even in a single channel, counts as
        // drawn.
        EXPECT_FALSE(Near(At(pixels, *target, 16, 16), Color32{128, 128, 128, 255}, 3));
    }
}

// One row of the culling table: the text shown on failure, the raw layer bits given to the camera,
// and the colour then expected at the centre.
struct MaskCase
{
    const char* label;
    uint32_t mask;
    Color32 centre;
};

TEST_F(RenderTest, CullingMaskHidesLayersOutsideIt)
{
    constexpr int CAR_LAYER = 8;
    const MaskCase cases[] = {
        {"everything: the near red cube hides the blue one", LayerMask::Everything().Value, RED},
        {"without the car layer: the blue one shows", ~(1u << CAR_LAYER), BLUE},
        {"only the car layer", 1u << CAR_LAYER, RED},
        {"nothing: background", 0u, GREY},
    };
    // One scene serves the whole table; only the camera's mask changes between frames, so a wrong
    // colour can come only from the mask.
    auto target = std::make_shared<RenderTexture>(32, 32);
    Camera& camera = MakeCamera(target, Color(0.2f, 0.2f, 0.2f, 1));
    MakeHeadOnLight();
    MakeMesh("Near", Primitives::Box(), MakeMaterial("Standard", Color::Red()), {0, 0, 4})
        .SetLayer(CAR_LAYER);
    // Left on its default layer, so the mask that drops only bit 8 still shows it. It is larger
    // and farther away, hidden behind the red cube at the centre until that cube is masked out.
    MakeMesh("Far", Primitives::Box({4, 4, 1}), MakeMaterial("Standard", Color::Blue()), {0, 0, 8});
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        camera.SetCullingMask(LayerMask(c.mask));
        const auto pixels = RenderAndRead(*target);
        EXPECT_TRUE(Near(At(pixels, *target, 16, 16), c.centre, 2));
    }
}

// Checks the draw order of blended surfaces through a colour that depends on it. Back to front,
// blue (0, 0, 255) becomes (128, 0, 128) under half red and then (64, 128, 64) under half green.
// In creation order the result would be (128, 64, 64) instead, far outside the tolerance.
TEST_F(RenderTest, TransparentMaterialsBlendBackToFrontOverWhatIsBehind)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    MakeCamera(target, Color(0, 0, 0, 1));
    MakeHeadOnLight();
    MakeMesh("Wall", Primitives::Box({10, 10, 1}), MakeMaterial("Standard", Color::Blue()), {0, 0, 20});
    // Created near first, so only the distance sort can put the far one first.
    MakeMesh("NearGreen", Primitives::Quad(4, 4), MakeMaterial("Transparent", Color(0, 1, 0, 0.5f)),
             {0, 0, 5});
    MakeMesh("FarRed", Primitives::Quad(4, 4), MakeMaterial("Transparent", Color(1, 0, 0, 0.5f)), {0, 0, 10});

    const auto pixels = RenderAndRead(*target);
    // Blue wall, then red at half, then green at half on top.
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), Color32{64, 128, 64, 255}, 3));
}

TEST_F(RenderTest, LinearFogDarkensFarPixelsTowardsTheFogColour)
{
    auto target = std::make_shared<RenderTexture>(64, 32);
    MakeCamera(target, Color(0, 0, 0, 1));
    auto white = MakeMaterial("Unlit", Color::White());
    // Left: near (front face at depth 4.5); right: far (front face at 79.5), large enough to cover
    // its pixel too.
    auto& near = MakeMesh("Near", Primitives::Box(), white, {-2.5f, 0, 5});
    near.GetTransform().SetLocalScale({2, 2, 1});
    // Spans x 32 to 62 at depth 79.5, a slope of about 0.40 to 0.78. The near box spans about
    // −0.78 to −0.33 on the other side, so pixels 16 and 48 fall on one box each.
    auto& far = MakeMesh("Far", Primitives::Box(), white, {47.0f, 0, 80});
    far.GetTransform().SetLocalScale({30, 30, 1});

    // The first frame runs without fog to show that both pixels are plain white; the darkening
    // seen later can then come only from the fog.
    RenderSettings::SetFog(false);
    auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), Color32{255, 255, 255, 255}, 1));
    EXPECT_TRUE(Near(At(pixels, *target, 48, 16), Color32{255, 255, 255, 255}, 1));

    // The light plays no part here: the material is Unlit, so a pixel is white times the fog
    // factor, blended towards black.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color::Black());
    RenderSettings::SetFogStartDistance(0);
    RenderSettings::SetFogEndDistance(100);
    pixels = RenderAndRead(*target);
    // Factor (end − depth) / (end − start): 0.955 near, 0.205 far.
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), Color32{244, 244, 244, 255}, 3));
    // 0.205 × 255 is about 52, just as 0.955 × 255 gives the 244 of the near box.
    EXPECT_TRUE(Near(At(pixels, *target, 48, 16), Color32{52, 52, 52, 255}, 3));

    RenderSettings::SetFogMode(FogMode::Exponential);
    RenderSettings::SetFogDensity(0.02f);
    pixels = RenderAndRead(*target);
    // With the usual exp(−density × depth) the near box keeps about 0.91 and the far one about
    // 0.20, some 233 against 52. The margin of 100 checks the falloff without pinning exact
    // values.
    EXPECT_GT(At(pixels, *target, 16, 16).r, At(pixels, *target, 48, 16).r + 100);
}

TEST_F(RenderTest, RenderTextureOfOneCameraIsSampledByTheNextInDepthOrder)
{
    // Camera A (depth 0) sees a green cube into a texture; camera B (depth 1) sees a quad showing
    // that texture. Depth order matters: B must draw after A in the same frame.
    constexpr int PREVIEW_LAYER = 9;
    auto preview = std::make_shared<RenderTexture>(32, 32);
    auto screen = std::make_shared<RenderTexture>(32, 32);
    // Created before camera A although it must draw after it, so creation order alone would give
    // the wrong picture. It stands 100 units to the side, facing its own quad.
    Camera& b = MakeCamera(screen, Color(0, 0, 0, 1), {100, 0, 0});
    b.SetDepth(1);
    b.SetCullingMask(LayerMask::Of(PREVIEW_LAYER));
    Camera& a = MakeCamera(preview, Color(1, 0, 0, 1));
    a.SetDepth(0);
    // The complement of B's mask. It keeps the quad, which samples this camera's target, out of
    // the drawing into that same target.
    a.SetCullingMask(~LayerMask::Of(PREVIEW_LAYER));
    MakeHeadOnLight();
    MakeMesh("Cube", Primitives::Box(), MakeMaterial("Standard", Color::Green()), {0, 0, 3});
    auto shows = MakeMaterial("Unlit", Color::White());
    // The render texture is bound like an ordinary texture. The quad shows what A has drawn into
    // it by the time B runs.
    shows->SetMainTexture(preview);
    MakeMesh("Screen", Primitives::Quad(10, 10), shows, {100, 0, 3}).SetLayer(PREVIEW_LAYER);

    const auto seen = RenderAndRead(*preview);
    EXPECT_TRUE(Near(At(seen, *preview, 16, 16), GREEN, 2));
    EXPECT_TRUE(Near(At(seen, *preview, 0, 0), RED, 2));
    // Read without another step, so both textures come from the same frame. Had B drawn first, it
    // would have sampled the preview before the green cube was in it, and a second frame would
    // have hidden the mistake.
    const auto shown = screen->ReadPixels();
    EXPECT_TRUE(Near(At(shown, *screen, 16, 16), GREEN, 3));
    EXPECT_EQ(render->LastFrame().cameras, 2);
}

// A disabled camera is left out of the engine's frame but can still be rendered by hand. The scene
// holds no meshes, so the blue clear colour alone shows that the draw took place.
TEST_F(RenderTest, RenderOnDemandDrawsADisabledCameraOnlyWhenAsked)
{
    auto target = std::make_shared<RenderTexture>(8, 8);
    Camera& camera = MakeCamera(target, Color::Blue());
    camera.SetEnabled(false);
    engine.Step();
    EXPECT_EQ(render->LastFrame().cameras, 0);
    camera.Render();
    EXPECT_TRUE(Near(target->ReadPixels()[0], BLUE, 1));
}

// Checks the lookup order of a shader property: a value set on the material wins, and the global
// one fills in where the material has none.
TEST_F(RenderTest, GlobalPropertiesReachEveryMaterialThatDoesNotSetItsOwn)
{
    ShaderDescription d;
    d.name = "Test/GlobalTint";
    // Borrows the vertex stage of Unlit so that only the fragment stage, which outputs the uniform
    // unchanged, is new.
    d.vertex = Shader::Find("Unlit")->Description().vertex;
    d.fragment = R"(
out vec4 o_Color;
uniform vec4 _TEST_GlobalTint;
void main() { o_Color = _TEST_GlobalTint; }
)";
    Shader::Register(std::make_shared<Shader>(d));
    auto target = std::make_shared<RenderTexture>(32, 16);
    MakeCamera(target, Color::Black());
    // Never given the property, so it must show the global value. The other material sets its own
    // blue and must ignore the global.
    auto plain = std::make_shared<Material>("Test/GlobalTint");
    auto own = std::make_shared<Material>("Test/GlobalTint");
    own->SetColor("_TEST_GlobalTint", Color::Blue());
    MakeMesh("Left", Primitives::Quad(1, 1), plain, {-0.5f, 0, 1});
    MakeMesh("Right", Primitives::Quad(1, 1), own, {0.5f, 0, 1});

    Shader::SetGlobalColor("_TEST_GlobalTint", Color::Green());
    auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 4, 8), GREEN, 1));
    EXPECT_TRUE(Near(At(pixels, *target, 28, 8), BLUE, 1));

    // Changes the global without touching the material. The left quad must follow in the next
    // frame, which fails if the first value was stored in the material.
    Shader::SetGlobalColor("_TEST_GlobalTint", Color::Red());
    pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 4, 8), RED, 1));
}

TEST_F(RenderTest, ObjectsOutsideTheViewAreCulledAndCostNoDrawCall)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    MakeCamera(target, Color::Black());
    auto material = MakeMaterial("Standard", Color::White());
    MakeMesh("Ahead", Primitives::Box(), material, {0, 0, 10});
    MakeMesh("Behind", Primitives::Box(), material, {0, 0, -10});
    MakeMesh("FarLeft", Primitives::Box(), material, {-100, 0, 10});
    // Sits close to the visible box, so drawing it would raise the draw calls to 2. Being inactive
    // it must not count as culled either: only the boxes behind and far to the left make up that
    // 2.
    MakeMesh("Inactive", Primitives::Box(), material, {0, 1, 10}).SetActive(false);
    engine.Step();
    EXPECT_EQ(render->LastFrame().drawCalls, 1);
    EXPECT_EQ(render->LastFrame().culled, 2);
}

TEST_F(RenderTest, SubmeshesDrawWithTheirOwnMaterials)
{
    auto target = std::make_shared<RenderTexture>(32, 16);
    MakeCamera(target, Color::Black());
    auto mesh = std::make_shared<Mesh>("Two");
    // Two quads side by side, from x −2 to 0 and from 0 to 2. The corners at x = 0 appear twice,
    // so each submesh indexes four vertices of its own.
    mesh->SetVertices(
        {{-2, -1, 0}, {-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {2, 1, 0}, {2, -1, 0}});
    mesh->AddSubMesh({0, 1, 2, 0, 2, 3});
    mesh->AddSubMesh({4, 5, 6, 4, 6, 7});
    auto& go = scene.CreateGameObject("Two");
    go.GetTransform().SetPosition({0, 0, 2});
    go.AddComponent<MeshFilter>(mesh);
    // Materials pair with submeshes by position: red goes to the first, left quad and green to the
    // second. Two materials also mean two draw calls for one object.
    go.AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{
        MakeMaterial("Unlit", Color::Red()), MakeMaterial("Unlit", Color::Green())});
    const auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 8, 8), RED, 1));
    EXPECT_TRUE(Near(At(pixels, *target, 24, 8), GREEN, 1));
    EXPECT_EQ(render->LastFrame().drawCalls, 2);
}

} // namespace

namespace
{

// A camera below a mirror plane y = 0 looking up at a box that straddles it: with the oblique near
// plane on y = 0 only the part above shows, as a planar reflection needs.
TEST_F(RenderTest, ObliqueNearPlaneClipsWhatLiesOnTheCamerasSideOfTheMirror)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    Camera& camera = MakeCamera(target, Color::Black(), {0, -3, 0});
    camera.GetTransform().SetEulerAngles({-90, 0, 0}); // looking straight up
    auto unlit = MakeMaterial("Unlit", Color::Red());
    // A flat slab under the plane (y −1.5) hides a green one above it (y +1.5) until it is clipped.
    MakeMesh("Below", Primitives::Box({4, 0.2f, 4}), unlit, {0, -1.5f, 0});
    MakeMesh("Above", Primitives::Box({4, 0.2f, 4}), MakeMaterial("Unlit", Color::Green()), {0, 1.5f, 0});

    auto pixels = RenderAndRead(*target);
    // Shows the starting state: the lower slab lies between the camera and the green one and hides
    // it.
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), RED, 1));

    // The plane y = 0 with its normal pointing up, in camera space; the camera is below it.
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    // Both the normal and a point on the plane go through the view matrix, because the oblique
    // matrix takes its plane in camera space. The normal is a direction, so it is turned but not
    // moved.
    const Vector3 normal = view.MultiplyVector(Vector3::Up()).Normalized();
    const Vector3 point = view.MultiplyPoint3x4(Vector3::Zero());
    // Plane form n·x + w, with w = −n·point. At the camera, the origin of this space, it gives −3,
    // the camera's height relative to the plane. The red slab gives about −1.5 and is clipped; the
    // green one gives about +1.5 and stays.
    const Vector4 plane(normal, -Vector3::Dot(normal, point));
    camera.SetProjectionMatrix(camera.CalculateObliqueMatrix(plane));
    pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), GREEN, 1));
    camera.ResetProjectionMatrix();
}

TEST_F(RenderTest, WindowResizesTogglesFullscreenAndCamerasFollowItsShape)
{
    Window& window = *render->GetWindow();
    // With no target texture the camera takes its aspect from the window: 200 / 100 = 2 after the
    // resize.
    auto& camera = MakeCamera(nullptr, Color::Black());
    window.SetSize(200, 100);
    // Size and fullscreen changes are checked only after a step, once a frame has run with the new
    // state.
    engine.Step();
    EXPECT_EQ(window.PixelWidth(), 200);
    EXPECT_EQ(window.PixelHeight(), 100);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    window.SetFullscreen(true);
    engine.Step();
    EXPECT_TRUE(window.Fullscreen());
    window.ToggleFullscreen();
    engine.Step();
    EXPECT_FALSE(window.Fullscreen());
    // Xvfb's GLX may refuse swap control: the flag changes only when the driver took it.
    const bool before = window.VSync();
    if (window.SetVSync(!before))
        EXPECT_NE(window.VSync(), before);
    else
        EXPECT_EQ(window.VSync(), before);
}

} // namespace

namespace
{

// A small dressed scene saved for people to look at (build folder, screenshots/render-scene.png):
// lit shapes, fog, a transparent pane, particles, a sprite and the sun's shadows. The pixel checks
// above are the test; this picture is for eyes.
TEST_F(RenderTest, DressedSceneScreenshotForPeople)
{
    Window& window = *render->GetWindow();
    window.SetSize(480, 270);
    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 4, -9});
    cameraObject.GetTransform().SetEulerAngles({18, 0, 0});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(0.55f, 0.7f, 0.9f, 1));
    auto& sun = scene.CreateGameObject("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().SetShadows(LightShadows::Soft);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // The same colour as the background, so distant objects fade into the sky instead of standing
    // out against it.
    RenderSettings::SetFogColor(Color(0.55f, 0.7f, 0.9f, 1));
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(40);
    MakeMesh("Ground", Primitives::Plane(60, 60), MakeMaterial("Standard", Color(0.4f, 0.6f, 0.3f, 1)),
             {0, 0, 10});
    MakeMesh("Box", Primitives::Box(), MakeMaterial("Standard", Color::Red()), {-2.5f, 0.5f, 0});
    MakeMesh("Ball", Primitives::Sphere(0.7f), MakeMaterial("Standard", Color(0.9f, 0.8f, 0.2f, 1)),
             {0, 0.7f, 1});
    MakeMesh("Post", Primitives::Cylinder(0.3f, 2), MakeMaterial("Standard", Color(0.3f, 0.4f, 0.9f, 1)),
             {2.5f, 1, 0});
    // Six posts at x −7.5 to 7.5, three apart. They lie about 33 units from the camera in depth,
    // so linear fog leaves them roughly (40 − 33) / 30, or 0.23, of their own white.
    for (int i = 0; i < 6; ++i)
        MakeMesh("Far", Primitives::Box({1, 3, 1}), MakeMaterial("Standard", Color::White()),
                 {-7.5f + 3.0f * i, 1.5f, 25});
    MakeMesh("Pane", Primitives::Quad(2, 2), MakeMaterial("Transparent", Color(0.2f, 0.9f, 1, 0.4f)),
             {1, 1, -3});
    const auto folder = TestSupport::BuildDir() / "screenshots";
    // Creates missing parent folders too, and an existing folder is no error, so the test can run
    // again and overwrite its picture.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "render-scene.png").string();
    // The X server resizes the drawable after a round trip: let a few frames pass first.
    for (int i = 0; i < 5; ++i)
    {
        engine.Step();
        SDL_Delay(20);
    }
    Screenshot::SaveAtEndOfFrame(path);
    engine.Step();
    const auto loaded = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(loaded) << loaded.Error();
    const auto& picture = loaded.Value();
    // The sky at the top, the red box lower left.
    EXPECT_GT(picture->GetPixel(240, 265).b, 180);
    // Pixel rows count from the bottom, so this is (177, 120), left of the centre and a little
    // below it. Ground and sky both have more green than red, so the check below passes only on
    // the red box.
    const Color32 box = picture->GetPixel(picture->Width() / 2 - 63, picture->Height() / 2 - 15);
    EXPECT_GT(box.r, box.g + 60);
}

} // namespace
