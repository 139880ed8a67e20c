// Real frames of the race look, drawn by Mesa under a private Xvfb and read back.
#include "../../runtime/render/RenderTestSupport.h"

#include "content/models/CarModelTemplates.h"
#include "content/models/CarModels.h"
#include "content/shaders/GhostShader.h"
#include "content/templates/CameraRigTemplate.h"
#include "content/templates/GhostCarTemplate.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/models/application/CarData.h"
#include "game/models/application/Colors.h"
#include "game/race/camera/CameraController.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/CarDecalSetter.h"
#include "game/vehicle/graphics/CarGhostGraphicsModule.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/graphics/CarRoofDecorationSetter.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/Screenshot.h"
#include "tests/game/vehicle/graphics/GraphicsTestData.h"
#include "tests/support/TestPaths.h"

using namespace Runtime;

namespace
{
// Both constants size the render target, so projected points can be compared with them directly.
// The pixel counts the tests demand, such as 150 or 200, are meant for a frame of 320 by 180, or
// 57600 pixels, and need retuning if the size changes.
constexpr int Width = 320;
constexpr int Height = 180;

bool Greenish(Color32 c)
{
    // Ratios survive shading where fixed values would not: the garage's green is about (26, 204,
    // 38), and at half the light (13, 102, 19) still passes. The floor of 60 keeps near-black
    // pixels out, and a grey pixel fails since no channel is twice another.
    return c.g > 60 && c.g > c.r * 2 && c.g > c.b * 2;
}

int Difference(Color32 a, Color32 b)
{
    // Channels promote to int before the subtraction, so a darker second pixel gives no
    // wrap-around. The result runs from 0 to 765 and ignores alpha; (10, 20, 30) against (20, 10,
    // 30) gives 20.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
} // namespace

// SetUp builds one scene for all the tests here: sun, grey ground, a green car at the origin and
// the race's own camera rig drawing into a texture. Each test then changes one thing, renders
// again and compares pixels, finding where to look by projecting world points through that same
// camera.
class LookRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // anything touches the engine or scene.
        if (IsSkipped())
            return;
        SceneManager::SetActiveScene(scene);
        // The see-through and shadow tests count on this level; the shadow test is the only one
        // that changes it.
        QualitySettings::SetQualityLevel(3);
        RenderSettings::SetAmbientLight(Color(0.45f, 0.5f, 0.55f, 1));
        auto& sun = scene.CreateGameObject("Directional Light Realtime");
        sun.GetTransform().SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
        auto& light = sun.AddComponent<Light>();
        light.SetShadows(LightShadows::Soft);
        auto ground = Primitives::Quad();
        auto& floor = MakeMesh("Ground", ground, MakeMaterial("Standard", Color(0.5f, 0.5f, 0.5f, 1)),
                               Vector3(0, -0.6f, 0));
        // The quad is turned a quarter about x to lie flat, so its local x and y, both scaled to
        // 200, become the ground's width and depth.
        floor.GetTransform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
        floor.GetTransform().SetLocalScale(Vector3(200, 200, 1));

        Montaro::Models::Application::ColorsPalette colors;
        // The colours' ids are what ApplyColors is given: 0 paints the player's car green, and 1
        // is left for a ghost in another colour.
        colors.AddColor({0, 900, Color(0.1f, 0.8f, 0.15f, 1)}); // the garage's green
        colors.AddColor({1, 901, Color(0.9f, 0.1f, 0.1f, 1)});
        palette = std::make_unique<Montaro::Models::Application::Colors>(colors);

        car = &scene.CreateGameObject("PlayerCar");
        body = &scene.CreateGameObject("Body");
        body->GetTransform().SetParent(&car->GetTransform(), false);
        // Only the first of the three colour choices names a palette entry; -1 matches neither id
        // above.
        CarModels::ApplyColors(CarModels::Build(*body, 0), *palette, 0, -1, -1);

        GameObject& rig = CameraRigTemplate(car->GetTransform().Position(), car->GetTransform().Rotation());
        auto* controller = rig.GetComponent<CameraController>();
        controller->_automaticElevate = false; // no physics scene to probe
        controller->SetTarget(car->GetTransform(), nullptr);
        camera = Camera::Main();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // camera without checking it again.
        ASSERT_NE(camera, nullptr);
        target = std::make_shared<RenderTexture>(Width, Height);
        camera->SetTargetTexture(target);
        engine.Step(); // the rig settles behind the car
    }

    // Pixels inside the screen rectangle of a world box.
    static void ScreenBox(const Camera& camera, Vector3 low, Vector3 high, int& x0, int& y0, int& x1, int& y1)
    {
        // The bounds start inside out so that the first corner replaces them. A box wholly off one
        // side ends up empty after the clamps: off the right edge, x0 stays at Width and x1 is
        // clamped to Width.
        x0 = Width, y0 = Height, x1 = 0, y1 = 0;
        for (int i = 0; i < 8; ++i)
        {
            // Bits 0, 1 and 2 of i choose the high or low x, y and z, so eight rounds visit each
            // corner once. For i = 5 the corner is high x, low y, high z.
            const Vector3 p((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
            const Vector3 s = camera.WorldToScreenPoint(p);
            x0 = std::min(x0, static_cast<int>(s.x));
            y0 = std::min(y0, static_cast<int>(s.y));
            // The upper bounds are exclusive, hence the extra one: a corner at 100.7 lies in pixel
            // 100 and gives x1 = 101.
            x1 = std::max(x1, static_cast<int>(s.x) + 1);
            y1 = std::max(y1, static_cast<int>(s.y) + 1);
        }
        x0 = std::clamp(x0, 0, Width), x1 = std::clamp(x1, 0, Width);
        y0 = std::clamp(y0, 0, Height), y1 = std::clamp(y1, 0, Height);
    }

    Color32 Average(const std::vector<Color32>& pixels, Vector3 world, int radius)
    {
        const Vector3 s = camera->WorldToScreenPoint(world);
        // A radius of 2 averages a square of 25 pixels, which evens out a single odd one. Pixels
        // beyond the frame's edge are left out of both the sums and the count.
        int sum[3] = {0, 0, 0}, n = 0;
        for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
            for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x)
                if (x >= 0 && y >= 0 && x < Width && y < Height)
                {
                    const Color32 c = At(pixels, *target, x, y);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
                }
        // With the whole square off the frame the sums are zero, and this makes the answer black
        // instead of a division by zero.
        n = std::max(n, 1);
        return Color32(static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                       static_cast<uint8_t>(sum[2] / n), 255);
    }

    // The ghost's tail 10 m ahead is opaque with the player far, lets the ground through with the player
    // close, and is gone once the body's renderers are off.
    void CheckSeeThrough(GameObject& ghostBody, const CarGhostGraphicsModule& module)
    {
        const Vector3 centre(0, -0.1f, 8.2f); // the ghost's tail, which the camera sees
        // Only the shader global moves; the player's car and the camera stay put. All three
        // pictures therefore have the same view, and a change at the sampled point comes from the
        // ghost alone.
        Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", Vector4(0, 0, 500, 0));
        engine.Step();
        const Color32 opaque = Average(RenderAndRead(*target), centre, 2);
        // Checked along with the pixels, so that a ghost that is see-through from the start cannot
        // pass as the opaque sample.
        ASSERT_FALSE(module.IsUsingGhostShader());
        Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", Vector4(0, 0, 0, 0));
        engine.Step(); // the module sees the player close and swaps
        const Color32 seeThrough = Average(RenderAndRead(*target), centre, 2);
        ASSERT_TRUE(module.IsUsingGhostShader());
        // Disabling the renderers, not the objects, keeps the components findable for the caller
        // afterwards. The ghost stays hidden when this method returns.
        for (auto* r : ghostBody.GetComponentsInChildren<Renderer>())
            r->SetEnabled(false);
        const Color32 background = Average(RenderAndRead(*target), centre, 2);

        EXPECT_GT(Difference(opaque, background), 60) << "the ghost's tail is not in view";
        // Between the two: the ground shows through the ghost.
        EXPECT_GT(Difference(seeThrough, background), 8);
        // The see-through tail must lie clearly between the other two. If the opaque tail differs
        // from the background by 200, the see-through one has to differ by 9 to 179.
        EXPECT_LT(Difference(seeThrough, background), Difference(opaque, background) - 20);
    }

    // The fixture owns the palette and the shared render texture. The raw pointers refer to things
    // living in the scene, and they stay null if SetUp skips.
    std::unique_ptr<Montaro::Models::Application::Colors> palette;
    GameObject* car = nullptr;
    GameObject* body = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target;
};

TEST_F(LookRenderTest, CarIsDrawnWhereTheCameraPutsItInTheGarageColour)
{
    const std::vector<Color32> pixels = RenderAndRead(*target);
    int x0, y0, x1, y1;
    // The box is 2.4 wide, 1.7 high and 5.2 long around the car at the origin. All of the car's
    // green has to project inside it, because the last check allows no green pixel elsewhere.
    ScreenBox(*camera, Vector3(-1.2f, -0.7f, -2.6f), Vector3(1.2f, 1.0f, 2.6f), x0, y0, x1, y1);
    // An empty rectangle means the car is off the frame, and the counts below would then mean
    // nothing.
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    // The car sits in the lower middle of the picture, behind which the camera follows.
    EXPECT_LT(x0, Width / 2);
    EXPECT_GT(x1, Width / 2);
    // Screen y grows upwards, so a bottom edge below Height / 2 puts the car in the lower half.
    EXPECT_LT(y0, Height / 2);
    // The conditional in the loop picks which of the two counters is incremented, so each green
    // pixel counts exactly once.
    int inside = 0, outside = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (Greenish(At(pixels, *target, x, y)))
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
    EXPECT_GT(inside, 150) << "too little of the primary colour on screen";
    EXPECT_EQ(outside, 0) << "the primary colour appears away from the car";
}

TEST_F(LookRenderTest, GhostTenMetresAheadIsSeeThroughAtBestQuality)
{
    GameObject& ghost = scene.CreateGameObject("Ghost");
    ghost.GetTransform().SetPosition(Vector3(0, 0, 10));
    GameObject& ghostBody = scene.CreateGameObject("Body");
    ghostBody.GetTransform().SetParent(&ghost.GetTransform(), false);
    MeshRenderer& ghostRenderer = CarModels::Build(ghostBody, 3);
    // Colour 1 makes this ghost red, unlike the green car standing between it and the camera.
    CarModels::ApplyColors(ghostRenderer, *palette, 1, 1, 1);
    auto& module = ghost.AddComponent<CarGhostGraphicsModule>();
    // The shader is registered before SetGraphics is handed its name as the replacement for
    // "Standard".
    GhostShader::Register();
    module.SetGraphics(ghostBody.GetTransform(), {{"Standard", GhostShader::Name}});
    CheckSeeThrough(ghostBody, module);
}

// The race's own ghost car, given a recorded car the way the ghost manager gives it: its model,
// see-through near the player.
TEST_F(LookRenderTest, RaceGhostCarWearsTheRecordedCarAndIsSeeThrough)
{
    GameObject& ghost = GhostCarTemplate(scene, Vector3(0, 0, 10));
    auto container = std::make_shared<IOCContainer>();
    // The database goes into the container first, since Initialize passes that container on to the
    // ghost's modules.
    container->Set(GraphicsTest::Database());
    ghost.GetComponent<ModulesController>()->Initialize(container);
    auto* graphics = ghost.GetComponent<CarGraphicsModule>();
    ASSERT_NE(graphics, nullptr);
    graphics->SetCarData(GraphicsTest::Car());
    // Read only after SetCarData, which is the call that gives this ghost its model.
    Transform* ghostBody = graphics->GraphicsParent.Get();
    ASSERT_NE(ghostBody, nullptr);
    ASSERT_NE(ghostBody->GetGameObject().GetComponentInChildren<CarDecalSetter>(), nullptr);
    const auto* module = ghost.GetComponent<CarGhostGraphicsModule>();
    ASSERT_NE(module, nullptr);
    CheckSeeThrough(ghostBody->GetGameObject(), *module);
    // Its bonnet picture went see-through with the body.
    auto* decal = ghostBody->GetGameObject().GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(decal, nullptr);
    // This relies on CheckSeeThrough having left the player's position close, so the module is
    // still in its swapped state.
    EXPECT_EQ(decal->Materials()[0]->GetShader(), Shader::Find("Ghost"));
}

// A roof item and a door picture change what the chase camera sees of the car, in their colours.
TEST_F(LookRenderTest, RoofItemAndDecalAreSeenOnTheCar)
{
    // The fixture's own body would overlap the model built below, so it is hidden before the first
    // reference picture.
    for (auto* r : body->GetComponentsInChildren<Renderer>())
        r->SetEnabled(false);
    GameObject& model = Instantiate([&]() -> GameObject& { return BuildCarModel(scene, 0); });
    model.GetTransform().SetParent(&car->GetTransform(), false);
    const std::vector<Color32> bare = RenderAndRead(*target);
    // Counts pixels that both moved by more than 60 and now have the wanted colour, so something
    // already blue or red in the earlier picture does not count. The two pictures must be of equal
    // size, as one index walks both.
    auto changed =
        [](const std::vector<Color32>& now, const std::vector<Color32>& before, bool (*kind)(Color32))
    {
        int n = 0;
        for (size_t i = 0; i < now.size(); ++i)
            n += Difference(now[i], before[i]) > 60 && kind(now[i]);
        return n;
    };
    model.GetComponent<CarRoofDecorationSetter>()->SetRoofDecoration(3, 0); // the light bar
    const std::vector<Color32> roof = RenderAndRead(*target);
    // Blue over twice red here and red over twice blue below exclude each other, so one pixel can
    // never serve as both lamps.
    EXPECT_GT(changed(roof, bare, [](Color32 c) { return c.b > 150 && c.b > c.r * 2; }), 20)
        << "no blue lamp";
    EXPECT_GT(changed(roof, bare, [](Color32 c) { return c.r > 150 && c.r > c.b * 2; }), 20) << "no red lamp";

    // Turned so its right flank faces the camera, with and without the white stripes on the doors; at
    // twice its size so the picture spans enough pixels of this small frame. The roof item stays on for
    // the picture left for a person to look at.
    model.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    model.GetTransform().SetLocalScale(Vector3(2, 2, 2));
    // The reference is taken after the turn and the scaling, with the roof item on, so the decal
    // is the only difference from the next picture.
    const std::vector<Color32> flank = RenderAndRead(*target);
    model.GetComponent<CarDecalSetter>()->SetDecal(2, 0);
    const std::vector<Color32> decal = RenderAndRead(*target);
    EXPECT_GT(changed(decal, flank, [](Color32 c) { return c.r > 170 && c.g > 170 && c.b > 170; }), 15)
        << "no white stripes";
    (void)Screenshot::WritePng((TestSupport::BuildDir() / "car-decal-roof.png").string(),
                               {Width, Height, decal});
}

TEST_F(LookRenderTest, BestQualityDrawsShadowsTheLowestDoesNot)
{
    QualitySettings::SetQualityLevel(0);
    const std::vector<Color32> low = RenderAndRead(*target);
    QualitySettings::SetQualityLevel(3);
    const std::vector<Color32> best = RenderAndRead(*target);
    int darker = 0, lighter = 0;
    for (size_t i = 0; i < low.size(); ++i)
    {
        // The sign matters here, so Difference would not do. A pixel going from (90, 90, 90) to
        // (60, 60, 60) gives 180 - 270 = -90 and counts as darker; changes of up to 30 either way
        // count as neither.
        const int d = (best[i].r + best[i].g + best[i].b) - (low[i].r + low[i].g + low[i].b);
        darker += d < -30;
        lighter += d > 30;
    }
    EXPECT_GT(darker, 200) << "no shadow under the car at quality 3";
    // Shadows should only take light away, yet a few brighter pixels are tolerated: with 250
    // darker ones, up to 24.
    EXPECT_LT(lighter, darker / 10);
}
