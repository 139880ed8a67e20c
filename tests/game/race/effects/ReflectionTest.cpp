/*
 * Checks a planar reflection in two parts. The static calculations for mirror position, look
 * target, texture size and clip plane are tested alone with worked values. A fixture then sets up
 * a camera above a solid ground and steps the engine, following how the component finds the ground
 * below, places a mirror camera, renders into a texture and publishes it under a global shader
 * name. The settings in the global container decide whether this happens at all, so most fixture
 * tests call UseSettings before their first step.
 */
#include "game/core/architecture/IOCContainer.h"
#include "game/race/effects/CameraPlanarReflection.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/render/Shader.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using Runtime::Vector3;

namespace
{
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
} // namespace

TEST(PlanarReflectionMathTest, MirrorLookTargetAndTextureSize)
{
    // The position is reflected through the point on all three axes, as 2 * point - position: here
    // the height becomes 2 * 1 - 5 = -3. Seen from straight above, x and z do not change.
    ExpectNear(CameraPlanarReflection::MirrorPosition(Vector3(3, 5, -2), Vector3(3, 1, -2)),
               Vector3(3, -3, -2), "straight above the point");
    ExpectNear(CameraPlanarReflection::MirrorPosition(Vector3(1, 4, 0), Vector3(0, 1, 2)), Vector3(-1, -2, 4),
               "a point mirror, not a plane mirror");

    struct LookCase
    {
        Vector3 position, forward, point, expected;
        const char* what;
    };
    // The look target is where the view line crosses the horizontal plane at the point's height;
    // the point's x and z play no part, as the 7 and 9 in the first case show. From 5 down to 1 at
    // 45 degrees is 4 down and so 4 ahead. A level view never meets the plane and gives back the
    // camera's own position.
    const Vector3 down45 = Vector3(0, -1, 1).Normalized();
    const LookCase looks[] = {
        {{0, 5, 0}, down45, {7, 1, 9}, {0, 1, 4}, "down at 45 degrees meets the plane 4 ahead"},
        {{0, 5, 0}, Vector3(0, 1, 1).Normalized(), {0, 1, 0}, {0, 1, -4}, "the line is followed backwards"},
        {{2, 5, 3}, Vector3::Forward(), {0, 1, 0}, {2, 5, 3}, "parallel: the source position itself"},
        {{2, 5, 3}, Vector3::Down(), {0, 1, 0}, {2, 1, 3}, "straight down"},
    };
    for (const LookCase& c : looks)
        ExpectNear(CameraPlanarReflection::LookTarget(c.position, c.forward, c.point), c.expected, c.what);

    struct SizeCase
    {
        int pixels, divider, expected;
    };
    // The division drops the remainder, so 721 / 2 gives 360, and a divider of 0 gives a side of 0
    // where a plain integer division would be undefined.
    const SizeCase sizes[] = {{1280, 1, 1280}, {1280, 2, 640}, {721, 2, 360}, {1280, 0, 0}, {0, 1, 0}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(CameraPlanarReflection::ReflectionSide(c.pixels, c.divider), c.expected)
            << c.pixels << " / " << c.divider;
}

TEST(PlanarReflectionMathTest, ClipPlaneIsLiftedByTheOffsetAndFlipsForTheOtherSide)
{
    // A mirror camera under a ground at y = 1, looking up and ahead.
    const Runtime::Matrix4x4 view = Runtime::Matrix4x4::CameraView(
        Vector3(0, -3, 0), Runtime::Quaternion::LookRotation(Vector3(0, 1, 2).Normalized()));
    const Vector3 point(5, 1, 5);
    // Signed distance of a world point from the plane. The plane is given in the camera's space,
    // so the point is moved there first; positive values are on the side that is kept.
    const auto side = [&view](Runtime::Vector4 plane, Vector3 world)
    {
        const Vector3 p = view.MultiplyPoint(world);
        return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
    };
    const Runtime::Vector4 up = CameraPlanarReflection::ClipPlane(view, point, 0.05f, false);
    EXPECT_NEAR(side(up, Vector3(-20, 1.05f, 40)), 0.0f, 1e-3f) << "the plane passes 0.05 above the point";
    // The plane lies at 1 + 0.05 = 1.05, so a point at 3.05 is 2 above it, whatever its x and z.
    EXPECT_NEAR(side(up, Vector3(9, 3.05f, 2)), 2.0f, 1e-3f) << "distance along world up";
    EXPECT_LT(side(up, Vector3(0, -3, 0)), 0.0f) << "the camera below sits on the clipped side";
    EXPECT_LT(side(up, Vector3(0, 1.02f, 3)), 0.0f) << "the ground itself is clipped";

    // The flag turns the plane's facing round but leaves it at 1.05: the same point now measures
    // -2 and not -2.1, so the offset still lifts it upwards.
    const Runtime::Vector4 down = CameraPlanarReflection::ClipPlane(view, point, 0.05f, true);
    EXPECT_NEAR(side(down, Vector3(9, 3.05f, 2)), -2.0f, 1e-3f);
    EXPECT_GT(side(down, Vector3(0, -3, 0)), 0.0f);
}

class PlanarReflectionTest : public ::testing::Test
{
protected:
    // Builds the scene with known numbers: ground surface at 1, camera at 5 and pitched 45 degrees
    // down, drawing into a 64 by 32 target that sets the size of the reflection. The pointers are
    // filled in here because their objects need the scene, which is made during member
    // initialisation.
    PlanarReflectionTest()
    {
        Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        engine.AddSystem<Runtime::PhysicsSystem>();
        ground.AddComponent<Runtime::BoxCollider>(Vector3(100, 1, 100));
        ground.GetTransform().SetPosition(Vector3(0, 0.5f, 0)); // top face at y = 1
        Runtime::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.GetTransform().SetPosition(Vector3(0, 5, 0));
        cameraObject.GetTransform().SetRotation(Runtime::Quaternion::Euler(45, 0, 0));
        source = &cameraObject.AddComponent<Runtime::Camera>();
        source->SetFieldOfView(70);
        sourceTarget = std::make_shared<Runtime::RenderTexture>(64, 32);
        source->SetTargetTexture(sourceTarget);
        reflection = &cameraObject.AddComponent<CameraPlanarReflection>(*source);
        // Shader globals are shared by all tests, so a texture published earlier must not be
        // mistaken for one from this scene.
        Runtime::Shader::ClearGlobals();
    }
    ~PlanarReflectionTest() override
    {
        // The global container would otherwise outlive the fixture that filled it.
        IOCContainer::SetGlobal(nullptr);
        Runtime::Shader::ClearGlobals();
    }

    // Kept out of the constructor so that a test can also run without settings. Call it before the
    // first step of a test that expects a reflection.
    void UseSettings()
    {
        settings = std::make_shared<SettingsController>(nullptr);
        container->Set(settings);
        IOCContainer::SetGlobal(container);
    }

    // Looks the texture up by its global name, as a shader would; null means that nothing is
    // published.
    static std::shared_ptr<Runtime::Texture> Published()
    {
        return Runtime::Shader::GetGlobalTexture(CameraPlanarReflection::ReflectionTextureName);
    }

    TestSupport::TempDir _dir;
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.02}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Reflection");
    Runtime::GameObject& ground = scene.CreateGameObject("Ground");
    Runtime::Camera* source = nullptr;
    std::shared_ptr<Runtime::RenderTexture> sourceTarget;
    CameraPlanarReflection* reflection = nullptr;
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::shared_ptr<SettingsController> settings;
};

// Missing settings are not treated as low quality: the component stays enabled and merely does
// nothing, whereas low quality disables it.
TEST_F(PlanarReflectionTest, WithoutSettingsNothingHappens)
{
    engine.Step();
    EXPECT_TRUE(reflection->Enabled());
    EXPECT_EQ(reflection->ReflectionCamera(), nullptr);
    EXPECT_EQ(Published(), nullptr);
}

TEST_F(PlanarReflectionTest, MirrorCameraFollowsTheGroundAndKeepsItsTextureUntilTheSizeChanges)
{
    UseSettings();
    engine.Step();
    Runtime::Camera* mirror = reflection->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetGameObject().Name(), CameraPlanarReflection::ReflectionCameraName);
    EXPECT_EQ(mirror->GetTransform().Parent(), &reflection->GetTransform());
    EXPECT_FALSE(mirror->GetGameObject().CompareTag("MainCamera"));
    // The mirror has to be drawn first, or the source view would sample the picture of the frame
    // before.
    EXPECT_LT(mirror->Depth(), source->Depth()) << "drawn before the view that samples it";
    // A reflective surface seen in the mirror would sample the very texture that is being drawn.
    EXPECT_FALSE(mirror->CullingMask().Contains(4)) << "the reflective surfaces stay out of the mirror";
    EXPECT_TRUE(mirror->CullingMask().Contains(0));
    EXPECT_FLOAT_EQ(mirror->FieldOfView(), 70);

    ExpectNear(reflection->ReflectionPoint(), Vector3(0, 1, 0), "the ground under the camera");
    // The ground point is (0, 1, 0) and the camera is at 5, so the mirror height is 2 * 1 - 5 =
    // -3.
    ExpectNear(mirror->GetTransform().Position(), Vector3(0, -3, 0), "mirrored through it");
    // The source looks down at 45 degrees: its line meets the ground 4 ahead, so the mirror looks up
    // at 45 degrees.
    ExpectNear(mirror->GetTransform().Forward(), Vector3(0, 1, 1).Normalized(),
               "looking up at the same spot");
    // The right direction could also be reached upside down, so the camera's own up is checked as
    // well.
    EXPECT_GT(mirror->GetTransform().Up().y, 0.0f);

    const std::shared_ptr<Runtime::RenderTexture> texture = reflection->RenderedReflection();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_EQ(mirror->TargetTexture(), texture);
    EXPECT_EQ(Published(), texture);

    source->SetFieldOfView(80);
    engine.Step();
    EXPECT_EQ(reflection->RenderedReflection(), texture) << "same size, same texture";
    EXPECT_FLOAT_EQ(mirror->FieldOfView(), 80);

    // Off the ground the last point stays.
    source->GetTransform().SetPosition(Vector3(500, 5, 0));
    // The ground reaches only 50 m from its centre, so at x = 500 nothing lies below the camera.
    // The kept point gives a mirror x of 2 * 0 - 500 = -500.
    engine.Step();
    ExpectNear(reflection->ReflectionPoint(), Vector3(0, 1, 0), "the last hit");
    ExpectNear(mirror->GetTransform().Position(), Vector3(-500, -3, 0), "still mirrored through it");

    // Target size and divider change together: 32 / 2 = 16 wide and 16 / 2 = 8 high.
    sourceTarget->Resize(32, 16);
    reflection->_reflectionSizeDivider = 2;
    engine.Step();
    // The test still holds the old texture, so the new one cannot happen to share its address and
    // the comparison is reliable.
    ASSERT_NE(reflection->RenderedReflection(), texture);
    EXPECT_EQ(reflection->RenderedReflection()->Width(), 16);
    EXPECT_EQ(reflection->RenderedReflection()->Height(), 8);
    EXPECT_EQ(Published(), reflection->RenderedReflection());
}

TEST_F(PlanarReflectionTest, TriggerVolumesAreNoGroundToMirrorIn)
{
    UseSettings();
    Runtime::GameObject& checkpoint = scene.CreateGameObject("Checkpoint");
    checkpoint.GetTransform().SetPosition(Vector3(0, 2.5f, 0)); // top face at y = 3
    // The box lies between the camera at 5 and the ground at 1, so a search that counted triggers
    // would stop at 3.
    checkpoint.AddComponent<Runtime::BoxCollider>(Vector3(4, 1, 4)).SetIsTrigger(true);
    engine.Step();
    ExpectNear(reflection->ReflectionPoint(), Vector3(0, 1, 0), "the road under the checkpoint box");
}

// Dropping to level 2 takes down the mirror camera, its texture and the published global in the
// same frame and disables the component. Nothing turns it back on when the quality rises again.
TEST_F(PlanarReflectionTest, BelowBestQualityItStopsForTheRestOfTheScene)
{
    UseSettings();
    engine.Step();
    ASSERT_NE(reflection->ReflectionCamera(), nullptr);
    ASSERT_NE(Published(), nullptr);

    settings->GraphicsQuality.SetValue(2);
    engine.Step();
    EXPECT_FALSE(reflection->Enabled());
    EXPECT_EQ(reflection->ReflectionCamera(), nullptr);
    EXPECT_EQ(reflection->RenderedReflection(), nullptr);
    EXPECT_EQ(Published(), nullptr) << "reflective surfaces draw plain";
    // Another frame passes before the child is looked up, so that the destroyed camera object is
    // really gone from the hierarchy.
    engine.Step();
    EXPECT_EQ(reflection->GetTransform().Find(CameraPlanarReflection::ReflectionCameraName), nullptr);

    settings->GraphicsQuality.SetValue(3);
    engine.Step();
    EXPECT_FALSE(reflection->Enabled());
    EXPECT_EQ(reflection->ReflectionCamera(), nullptr);
}
