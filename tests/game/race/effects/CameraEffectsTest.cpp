/*
 * Checks three driving effects in a headless engine at 0.02 s a frame: speed lines that follow the
 * camera's velocity, splashes set off by a trigger, and a speed trap whose lamps and camera flash
 * play out over successive frames. The speed lines are checked first as a plain calculation, then
 * through stepped frames. The splash tests share a fixture that puts the settings and both splash
 * effects into the global container, where the trigger finds them. The speed trap is built by the
 * track builder and its event is raised by hand, so no car has to be driven.
 */
#include "content/regions/TrackRegionBuilder.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/camera/CameraSpeedEffect.h"
#include "game/race/effects/CameraSplashEffect.h"
#include "game/race/effects/CameraSplashTrigger.h"
#include "game/race/effects/CarSplashEffect.h"
#include "game/race/effects/MeasureSpeedCameraEffect.h"
#include "game/startup/SettingsController.h"
#include "game/vehicle/regions/SimpleActionMeasureSpeedRegion.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using Runtime::Vector3;

// Forward speed over _topSpeed drives emission and start speed, sideways speed over
// _topSideVelocity drives the offset, and the ratios are held within their range. At 25 m/s
// forward the ratio is 0.5, so emission is 0.5 * 100 = 50 and start speed is (0.5 + 0.5 * 0.5) *
// 20 = 15.
TEST(CameraSpeedEffectTest, EmissionStartSpeedAndSideOffsetFollowTheCameraVelocity)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.02}};
    auto& cameraObject = Runtime::CreateGameObject("Camera");
    auto& camera = cameraObject.AddComponent<Runtime::Camera>();
    auto& lines = Runtime::CreateGameObject("Lines").AddComponent<Runtime::ParticleSystem>();
    auto& nitro = Runtime::CreateGameObject("Nitro").AddComponent<Runtime::ParticleSystem>();
    auto& effect = cameraObject.AddComponent<CameraSpeedEffect>(camera, lines, &nitro);
    effect._topSpeed = 50;
    effect._maxEmission = 100;
    effect._maxStartSpeed = 20;
    // The curve begins at 0.5, so a standing camera still has a start speed of 0.5 * 20 = 10 while
    // its emission is 0.
    effect._speedToStartSpeed = Runtime::AnimationCurve::Linear(0, 0.5f, 1, 1);
    effect._topSideVelocity = 10;
    // The offset goes against the slide: 5 m/s to the right gives -(5 / 10) * 2 = -1, while 30 m/s
    // to the left would give 6 and is held at 2.
    effect._maxSideOffset = 2;

    struct Case
    {
        Vector3 velocity;
        float emission, startSpeed, side;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 10, 0},      // standing: the start-speed curve's floor
        {{0, 0, 25}, 50, 15, 0},    // half the top speed
        {{0, 0, 80}, 100, 20, 0},   // past the top: the curves' ends hold
        {{5, 0, 50}, 100, 20, -1},  // sliding right: lines to the left
        {{-5, 0, 50}, 100, 20, 1},  // and the other way
        {{-30, 0, 50}, 100, 20, 2}, // no further than the maximum
        {{0, 0, -20}, 0, 10, 0},    // backwards: nothing below the curves' start
    };
    for (const Case& c : cases)
    {
        const CameraSpeedEffect::Output out = effect.Evaluate(c.velocity);
        EXPECT_NEAR(out.Emission, c.emission, 1e-3f) << c.velocity.x << ", " << c.velocity.z;
        EXPECT_NEAR(out.StartSpeed, c.startSpeed, 1e-3f) << c.velocity.x << ", " << c.velocity.z;
        EXPECT_NEAR(out.SideOffset, c.side, 1e-3f) << c.velocity.x << ", " << c.velocity.z;
    }

    // In play: the camera turned to face +X and moving 0.5 m a frame (25 m/s) along it and 0.1 m
    // (5 m/s) to its right.
    lines.GetTransform().SetLocalPosition(Vector3(0, 0.5f, 12));
    // After this quarter turn the camera's right is world -Z, so the moves below only give the
    // expected values if world motion is turned into the camera's own axes.
    cameraObject.GetTransform().SetRotation(Runtime::Quaternion::Euler(0, 90, 0));
    // A still frame comes first, so that the moves are measured from the camera's turned starting
    // pose.
    engine.Step();
    for (int i = 0; i < 2; ++i)
    {
        cameraObject.GetTransform().SetPosition(cameraObject.GetTransform().Position() +
                                                Vector3(0.5f, 0, -0.1f));
        engine.Step();
    }
    EXPECT_NEAR(lines.rateOverTime, 50, 0.01f);
    EXPECT_NEAR(lines.startSpeed.min, 15, 0.01f);
    EXPECT_NEAR(nitro.startSpeed.min, 15, 0.01f);
    EXPECT_NEAR(lines.GetTransform().LocalPosition().x, -1, 1e-3f);
    // Only x is driven by the slide; the height and distance given to the lines above must
    // survive.
    EXPECT_NEAR(lines.GetTransform().LocalPosition().y, 0.5f, 1e-6f);
    EXPECT_NEAR(lines.GetTransform().LocalPosition().z, 12, 1e-6f);
    EXPECT_NEAR(nitro.GetTransform().LocalPosition().x, -1, 1e-3f);
    // The nitro system was never placed by the test, so a z of 12 shows that it is moved to where
    // the lines are.
    EXPECT_NEAR(nitro.GetTransform().LocalPosition().z, 12, 1e-6f);
    EXPECT_FALSE(nitro.emissionEnabled) << "no boost without a nitro module";

    // A paused frame changes nothing, and the next one does not see a jump.
    Runtime::Time::SetTimeScale(0);
    // Counted as motion, 100 m in 0.02 s would be 5000 m/s and push the emission to its maximum of
    // 100.
    cameraObject.GetTransform().SetPosition(cameraObject.GetTransform().Position() + Vector3(100, 0, 0));
    engine.Step();
    EXPECT_NEAR(lines.rateOverTime, 50, 0.01f);
    // The time scale is set through a static call, not on this engine, so it is put back before
    // other tests run.
    Runtime::Time::SetTimeScale(1);
}

// Members are initialised in the order they are declared: the engine has to stand before the game
// objects are created, and each particle system before the effect that takes it. The constructor
// body then wires up what already exists.
class SplashTest : public ::testing::Test
{
protected:
    SplashTest()
    {
        // Preferences go to a temporary directory before the settings controller is made, so the
        // tests do not depend on values saved elsewhere.
        Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        settings = std::make_shared<SettingsController>(nullptr);
        container->Set(settings);
        container->Set(cameraSplash);
        container->Set(carSplash);
        IOCContainer::SetGlobal(container);
        // The tagged object is neither the one holding the car's splash effect nor its parent, so
        // the trigger can reach that effect only through the container.
        carCollider.SetTag("Player");
        // Both came to life playing; a splash is what starts them.
        cameraParticles.Stop(true);
        carParticles.Stop(true);
    }
    // The global container would otherwise outlive the fixture and keep entries for objects that
    // belong to its engine.
    ~SplashTest() override { IOCContainer::SetGlobal(nullptr); }

    TestSupport::TempDir _dir;
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.02}};
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::shared_ptr<SettingsController> settings;
    Runtime::ParticleSystem& cameraParticles =
        Runtime::CreateGameObject("Droplets").AddComponent<Runtime::ParticleSystem>();
    Runtime::ParticleSystem& carParticles =
        Runtime::CreateGameObject("Spray").AddComponent<Runtime::ParticleSystem>();
    CameraSplashEffect& cameraSplash =
        Runtime::CreateGameObject("Camera").AddComponent<CameraSplashEffect>(cameraParticles);
    CarSplashEffect& carSplash = Runtime::CreateGameObject("Car").AddComponent<CarSplashEffect>(carParticles);
    Runtime::GameObject& carCollider = Runtime::CreateGameObject("Collider");
    Runtime::BoxCollider& collider = carCollider.AddComponent<Runtime::BoxCollider>();
    CameraSplashTrigger& trigger = Runtime::CreateGameObject("Puddle").AddComponent<CameraSplashTrigger>();
};

// Calls the trigger's handler directly, with no physics system running, so quality and tag are the
// only things that vary. Level 3 is the one that plays; level 4 stays dark like the lower ones, so
// the check is for equality and not for a minimum.
TEST_F(SplashTest, PlaysOnlyAtTheBestQualityAndOnlyForThePlayer)
{
    for (int quality : {0, 1, 2, 3, 4})
    {
        // Both systems are stopped before each pass, otherwise a splash started at one level would
        // still count as playing at the next.
        cameraParticles.Stop(true);
        carParticles.Stop(true);
        settings->GraphicsQuality.SetValue(quality);
        trigger.OnTriggerEnter(collider);
        EXPECT_EQ(cameraParticles.IsPlaying(), quality == 3) << "quality " << quality;
        EXPECT_EQ(carParticles.IsPlaying(), quality == 3) << "quality " << quality;
    }
    cameraParticles.Stop(true);
    // Back to the level that does play, so that the missing tag alone must hold the splash back.
    settings->GraphicsQuality.SetValue(3);
    carCollider.SetTag("Untagged");
    trigger.OnTriggerEnter(collider);
    EXPECT_FALSE(cameraParticles.IsPlaying()) << "a ghost or anything else drives through unseen";
}

TEST_F(SplashTest, EachSplashPlaysOnlyIfPresent)
{
    // A null entry stands for a scene without a camera splash; the car's splash must play all the
    // same.
    container->Set<CameraSplashEffect>(nullptr);
    trigger.OnTriggerEnter(collider);
    EXPECT_TRUE(carParticles.IsPlaying());

    carParticles.Stop(true);
    // The container keeps its entry for the destroyed effect, so the trigger has to cope with an
    // entry whose object is gone. The particles sit on an object of their own and stay valid.
    Runtime::Destroy(carSplash.GetGameObject());
    engine.Step();
    trigger.OnTriggerEnter(collider);
    EXPECT_FALSE(cameraParticles.IsPlaying());

    IOCContainer::SetGlobal(nullptr);
    trigger.OnTriggerEnter(collider); // no scene container at all: nothing, and no throw
}

// One raise lights the left lamp at once; the first step lights the right one, the second turns
// the camera white, and the third restores the camera and puts both lamps out.
TEST(SpeedTrapWiringTest, FastPassFlashesTheTrapAndTheCameraForOneFrame)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.02}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Trap");
    auto& cameraObject = scene.CreateGameObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Runtime::Camera>();
    camera.SetClearFlags(Runtime::CameraClearFlags::SolidColor);
    const Runtime::Color sky(0.5f, 0.7f, 0.9f, 1);
    camera.SetBackgroundColor(sky);
    // A mask other than the full one, so that restoring a fixed default instead of the saved value
    // would fail the checks below.
    camera.SetCullingMask(Runtime::LayerMask(0x1Fu));
    cameraObject.AddComponent<MeasureSpeedCameraEffect>(camera);

    auto& parent = scene.CreateGameObject("Regions");
    TrackData::Region data{"SpeedTrap", 0.5f, 0.0f};
    // The region is built under the name that the lamp lookups below use in their paths; the two
    // must be changed together.
    TrackRegionBuilder::Build(
        scene, parent, "SpeedTrap_0", data,
        [](float metres) {
            return TrackRegionBuilder::Pose{Vector3(0, 0, metres), Runtime::Quaternion::Identity(), 12.0f};
        },
        nullptr);
    auto* region = parent.GetComponentInChildren<Regions::SimpleActionMeasureSpeedRegion>();
    ASSERT_NE(region, nullptr);
    Runtime::Transform* left = parent.GetTransform().Find("SpeedTrap_0/FlashLeft");
    Runtime::Transform* right = parent.GetTransform().Find("SpeedTrap_0/FlashRight");
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(left->GetGameObject().ActiveSelf());
    // Runs a frame before the event, so the new components are up and running when it is raised.
    engine.Step();

    // Two fast passes in one frame (say, two traps side by side) still give one flash frame.
    region->OnRequiredSpeedDetected.Raise();
    region->OnRequiredSpeedDetected.Raise();
    EXPECT_TRUE(left->GetGameObject().ActiveSelf());
    EXPECT_FALSE(right->GetGameObject().ActiveSelf());
    engine.Step();
    EXPECT_TRUE(right->GetGameObject().ActiveSelf());
    engine.Step();
    EXPECT_EQ(camera.BackgroundColor(), Runtime::Color(1, 1, 1, 1));
    EXPECT_EQ(camera.ClearFlags(), Runtime::CameraClearFlags::SolidColor);
    // With no layer drawn, the white background is all that is left on the screen.
    EXPECT_EQ(camera.CullingMask(), Runtime::LayerMask::Nothing());
    engine.Step();
    EXPECT_EQ(camera.BackgroundColor(), sky);
    EXPECT_EQ(camera.CullingMask(), Runtime::LayerMask(0x1Fu));
    EXPECT_FALSE(left->GetGameObject().ActiveSelf());
    EXPECT_FALSE(right->GetGameObject().ActiveSelf());
    // Three more frames are as long as one whole sequence takes, so a second one queued behind the
    // first would show here.
    for (int i = 0; i < 3; ++i)
    {
        engine.Step();
        EXPECT_EQ(camera.BackgroundColor(), sky) << "no second flash from the second pass, frame " << i;
        EXPECT_EQ(camera.CullingMask(), Runtime::LayerMask(0x1Fu));
    }
}
