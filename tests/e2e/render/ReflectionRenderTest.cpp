// The planar reflection in real frames: a reflective floor mirrors a red pillar at the best quality
// and draws plain at the lowest.
#include "../../runtime/render/RenderTestSupport.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/race/effects/CameraPlanarReflection.h"
#include "game/startup/SettingsController.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/render/QualitySettings.h"
#include "tests/support/TestPaths.h"

using namespace Runtime;

namespace
{
constexpr int Width = 320;
constexpr int Height = 180;
constexpr int WaterLayer = 4;
} // namespace

// The reflection component sits on the camera, and the quality is changed through the settings
// object in the global container, as the game's own settings would be. One scene serves both
// qualities, so the test can compare the same world points in each.
class ReflectionRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        SceneManager::SetActiveScene(scene);
        // Set before the settings object is made, so that preferences live in this test's
        // temporary folder and no stored choice sways the result.
        PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        engine.AddSystem<PhysicsSystem>();
        RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f, 1));
        auto& sun = scene.CreateGameObject("Sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
        sun.AddComponent<Light>().SetShadows(LightShadows::Soft);

        auto floorMaterial = MakeMaterial("Reflective", Color(0.35f, 0.35f, 0.38f, 1));
        floorMaterial->SetFloat("_ReflectionStrength", 0.5f);
        floor = &MakeMesh("Floor", Primitives::Plane(200, 200), floorMaterial, Vector3(0, 0, 0));
        floor->SetLayer(WaterLayer);
        // The visible floor is only a mesh; this separate box gives physics a surface at the same
        // height.
        auto& ground = scene.CreateGameObject("GroundCollider");
        ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0)); // top face at y = 0
        ground.AddComponent<BoxCollider>(Vector3(200, 1, 200));
        // Four high and centred at y = 2, the pillar stands on the floor from 0 to 4. Its mirror
        // image therefore reaches from 0 down to -4, centred at y = -2.
        MakeMesh("Pillar", Primitives::Box(Vector3(2, 4, 2)),
                 MakeMaterial("Standard", Color(0.9f, 0.1f, 0.1f, 1)), Vector3(0, 2, 10));

        target = std::make_shared<RenderTexture>(Width, Height);
        // From here the sight line to the image's centre (0, -2, 10) crosses the floor at z = 3.6,
        // well before the pillar's near face at z = 9, so the reflection is not hidden by the
        // pillar.
        camera = &MakeCamera(target, Color(0.5f, 0.7f, 0.9f, 1), Vector3(0, 3, -6));
        camera->GetTransform().SetRotation(Quaternion::Euler(14.0f, 0.0f, 0.0f));
        camera->GetGameObject().AddComponent<CameraPlanarReflection>(*camera);

        settings = std::make_shared<SettingsController>(nullptr);
        container->Set(settings);
        // Published before the first frame, which the test body draws.
        IOCContainer::SetGlobal(container);
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, so it only uses calls that need nothing SetUp
        // made. The global container and the quality level outlast the fixture: the first must not
        // keep pointing at this test's container, and the test itself ends at level 0.
        IOCContainer::SetGlobal(nullptr);
        QualitySettings::SetQualityLevel(3);
        RenderTest::TearDown();
    }

    // Mean red excess (r minus the mean of g and b) around the screen point of a world point.
    int RedExcess(const std::vector<Color32>& pixels, Vector3 world) const
    {
        const Vector3 s = camera->WorldToScreenPoint(world);
        int sum = 0, n = 0;
        for (int y = static_cast<int>(s.y) - 2; y <= static_cast<int>(s.y) + 2; ++y)
            for (int x = static_cast<int>(s.x) - 2; x <= static_cast<int>(s.x) + 2; ++x)
                if (x >= 0 && y >= 0 && x < Width && y < Height)
                {
                    const Color32 c = At(pixels, *target, x, y);
                    // Grey gives 0 and the pillar's own colour, about (230, 26, 26), gives 204.
                    // The floor's slightly blue (89, 89, 97) gives -4, comfortably under the limit
                    // of 10.
                    sum += c.r - (c.g + c.b) / 2;
                    ++n;
                }
        return n > 0 ? sum / n : 0;
    }

    // Declared first, so it is destroyed after the settings object and the folder outlives it.
    TestSupport::TempDir _dir;
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::shared_ptr<SettingsController> settings;
    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
    GameObject* floor = nullptr;
};

TEST_F(ReflectionRenderTest, FloorMirrorsThePillarAtBestQualityOnly)
{
    // The pillar's image under the floor, seen through the floor in front of the pillar.
    const Vector3 mirrored(0, -2, 10);
    const Vector3 pillar(0, 2, 10);
    // The pillar is only 2 wide, so x = 6 is well clear of its image.
    const Vector3 bareFloor(6, -2, 10); // beside the image: plain floor in both

    settings->GraphicsQuality.SetValue(3);
    // This frame's pixels are dropped on purpose; the picture that counts is the second one after
    // the change.
    RenderAndRead(*target); // the mirror camera is made
    const std::vector<Color32> best2 = RenderAndRead(*target);
    ASSERT_NE(Shader::GetGlobalTexture(CameraPlanarReflection::ReflectionTextureName), nullptr);
    EXPECT_GT(RedExcess(best2, pillar), 100) << "the pillar is in view";
    EXPECT_GT(RedExcess(best2, mirrored), 60) << "no red pillar mirrored in the floor at quality 3";
    EXPECT_LT(RedExcess(best2, bareFloor), 10);

    settings->GraphicsQuality.SetValue(0);
    RenderAndRead(*target); // the reflection switches itself off
    const std::vector<Color32> low = RenderAndRead(*target);
    // The texture must be gone as well as unseen, otherwise materials could go on sampling an old
    // mirror picture.
    EXPECT_EQ(Shader::GetGlobalTexture(CameraPlanarReflection::ReflectionTextureName), nullptr);
    EXPECT_GT(RedExcess(low, pillar), 100);
    EXPECT_LT(RedExcess(low, mirrored), 10) << "the floor still mirrors at quality 0";
    EXPECT_LT(RedExcess(low, bareFloor), 10);

    // Plain means plain: the same floor as "Standard" looks the same.
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(
        MakeMaterial("Standard", Color(0.35f, 0.35f, 0.38f, 1)));
    // Quality is still 0 here, so the material is the only thing that differs from the low
    // picture.
    const std::vector<Color32> standard = RenderAndRead(*target);
    for (Vector3 at : {mirrored, bareFloor})
    {
        // Unlike RedExcess, this reads single pixels with no bounds check, so both points have to
        // stay in the camera's view.
        const Vector3 s = camera->WorldToScreenPoint(at);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(Near(At(low, *target, x, y), At(standard, *target, x, y), 2));
    }
}
