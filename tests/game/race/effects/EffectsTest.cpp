/*
 * Checks small scene effects one at a time, each in its own engine: the speed trap's lamps and
 * camera flash, switching objects off at low quality, a shadow that fades with height, and
 * decorative traffic that reuses its cars. The tests build the few objects they need by hand, step
 * the engine and look at the visible state after each frame. Quality level and random generator
 * are shared beyond a single engine, so the tests that depend on them set them first.
 */
#include "game/race/camera/CameraShake.h"
#include "game/race/effects/DisableIfLowQuality.h"
#include "game/race/effects/DynamicShadow.h"
#include "game/race/effects/MeasureSpeedCameraEffect.h"
#include "game/race/effects/MeasureSpeedEffect.h"
#include "game/race/effects/MovingDecorationCar.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Random.h"
#include "runtime/render/Camera.h"
#include "runtime/render/QualitySettings.h"

#include <gtest/gtest.h>

// The trap is given its lamps directly here and lights them in list order, the first inside the
// call itself and one more with each step. The camera flash follows the last lamp, and the frame
// after it undoes everything.
TEST(SpeedTrapFlashTest, LampsLightOnePerFrameTheCameraFlashesOneFrameAndAllIsRestored)
{
    Runtime::Engine engine;
    auto& cameraObject = Runtime::CreateGameObject("Camera");
    auto& camera = cameraObject.AddComponent<Runtime::Camera>();
    // A skybox would cover the background colour, so the flash needs other clear flags for its one
    // frame; the test makes sure this value comes back.
    camera.SetClearFlags(Runtime::CameraClearFlags::Skybox);
    camera.SetBackgroundColor(Runtime::Color(0.1f, 0.2f, 0.3f, 1));
    auto& flash = cameraObject.AddComponent<MeasureSpeedCameraEffect>(camera);
    auto& lampA = Runtime::CreateGameObject("LampA");
    auto& lampB = Runtime::CreateGameObject("LampB");
    lampA.SetActive(false);
    lampB.SetActive(false);
    auto& trap = Runtime::CreateGameObject("Trap").AddComponent<MeasureSpeedEffect>(
        std::vector<Runtime::Ref<Runtime::GameObject>>{&lampA, &lampB});
    engine.Step();

    trap.TriggerEffect();
    EXPECT_TRUE(lampA.ActiveSelf());
    EXPECT_FALSE(lampB.ActiveSelf());
    engine.Step();
    EXPECT_TRUE(lampB.ActiveSelf());
    engine.Step();
    // The flash frame: white, nothing drawn; a second trigger now changes nothing.
    ASSERT_TRUE(flash.inEffect);
    EXPECT_EQ(camera.BackgroundColor(), Runtime::Color(1, 1, 1, 1));
    EXPECT_EQ(camera.CullingMask(), Runtime::LayerMask::Nothing());
    // Triggered while the flash is already showing, this must neither lengthen it nor start
    // another, which the two steps below confirm.
    MeasureSpeedCameraEffect::TriggerEffect();
    engine.Step();
    EXPECT_FALSE(flash.inEffect);
    EXPECT_EQ(camera.ClearFlags(), Runtime::CameraClearFlags::Skybox);
    EXPECT_EQ(camera.BackgroundColor(), Runtime::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(camera.CullingMask(), Runtime::LayerMask::Everything());
    EXPECT_FALSE(lampA.ActiveSelf());
    EXPECT_FALSE(lampB.ActiveSelf());
    engine.Step();
    EXPECT_FALSE(flash.inEffect);
}

// The limit itself counts as good enough: with a limit of 2, level 0 switches the object and the
// component off and level 2 leaves both on.
TEST(DisableIfLowQualityTest, SwitchesOffBelowItsLevelOnly)
{
    for (int quality : {0, 2})
    {
        // A fresh engine for each level, because the guard does its check once and then disables
        // itself, whatever the outcome.
        Runtime::Engine engine;
        Runtime::QualitySettings::SetQualityLevel(quality);
        auto& splash = Runtime::CreateGameObject("Splash");
        auto& other = Runtime::CreateGameObject("Other");
        auto& camera = other.AddComponent<Runtime::Camera>();
        auto& guard = Runtime::CreateGameObject("Guard").AddComponent<DisableIfLowQuality>();
        guard._ifQualityLowerThan = 2;
        guard._gameObjects.emplace_back(&splash);
        guard._components.emplace_back(&camera);
        engine.Step();
        EXPECT_EQ(splash.ActiveSelf(), quality >= 2);
        EXPECT_EQ(camera.Enabled(), quality >= 2);
        EXPECT_FALSE(guard.Enabled());
    }
    // The level is static and outlasts the engines above, so the last value of the loop is not
    // left behind for later tests.
    Runtime::QualitySettings::SetQualityLevel(3);
}

// Alpha falls in a straight line from 1 at the ground to 0 at maxShadowDistance: at 2 m of 8 it is
// 1 - 2 / 8 = 0.75, and at 20 m it is held at 0 and does not go negative.
TEST(DynamicShadowTest, FadesWithHeight)
{
    Runtime::Engine engine;
    auto& quad = Runtime::CreateGameObject("Quad");
    auto& shadow = Runtime::CreateGameObject("Car").AddComponent<DynamicShadow>(quad.GetTransform());
    shadow.maxShadowDistance = 8.0f;
    EXPECT_FLOAT_EQ(shadow.AlphaAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(shadow.AlphaAt(2.0f), 0.75f);
    EXPECT_FLOAT_EQ(shadow.AlphaAt(20.0f), 0.0f);
    // Nothing below: the quad hides.
    engine.Step();
    EXPECT_FALSE(quad.ActiveSelf());
}

TEST(MovingDecorationCarTest, PrepopulatedTrafficFillsTheRoadAndReusesCarsAtTheEnd)
{
    // The traffic draws from the shared generator: a fixed seed makes the counts repeat.
    Runtime::Random::Global() = Runtime::Random(2024);
    Runtime::Engine engine;
    int made = 0;
    // Counts each car it creates, which makes reuse visible: a car taken back into service does
    // not pass through here.
    auto prefab = [&made](Runtime::Transform& parent) -> Runtime::GameObject&
    {
        ++made;
        auto& car = Runtime::CreateGameObject("TrafficCar");
        car.GetTransform().SetParent(&parent, false);
        return car;
    };
    auto& traffic = Runtime::CreateGameObject("Traffic").AddComponent<MovingDecorationCar>(
        std::vector<MovingDecorationCar::CarPrefab>{prefab});
    // The first step already fills the road. At the thinnest, cars at 28 m/s need 200 / 28 = 7.1 s
    // for it and come every 2 s, which is still about four at a time.
    engine.Step();
    EXPECT_FLOAT_EQ(traffic.Distance(), 200.0f);
    // 200 m at 14-28 m/s with a car every 1-2 s: several cars already on the road, one reused.
    EXPECT_GE(traffic.ActiveCount(), 4u);
    // A car is either driving or waiting to be reused, so the two counts must add up to the number
    // made.
    EXPECT_EQ(traffic.InactiveCount() + traffic.ActiveCount(), static_cast<size_t>(made));
    const int before = made;
    for (int i = 0; i < 600; ++i)
        engine.Step();
    EXPECT_LE(made - before, 3) << "arrived cars are reused rather than new ones made";
}
