/*
 * Presses, drags, releases and deactivates an on-screen wheel in a headless engine, then reads the
 * outcome as the Steer action of the shipped action set. A frame runs between each drag or release
 * and the read, because the action sees the new stick state only once the engine has updated the
 * input system. The wheel's graphics and position are checked along the way.
 */
#include "MainInputSystemJson.h"

#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputActionAsset.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/OnWheel.h"

#include <gtest/gtest.h>

using namespace Runtime;

TEST(OnWheel, DragSteersThroughTheGamepadStickAndReleaseCentres)
{
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
    engine.AddSystem<InputSystem>();
    Scene& scene = SceneManager::CreateScene("Display");
    auto loaded = InputActionAsset::FromJson(MainInputSystemJson());
    ASSERT_TRUE(loaded) << loaded.Error();
    auto actions = std::move(loaded).Value();
    actions->Enable();
    InputAction& steer = *actions->FindAction("Steer");

    GameObject& graphics = scene.CreateGameObject("wheelGraphics");
    // Starts hidden, so the later check that it is active can only pass if the press showed it.
    graphics.SetActive(false);
    GameObject& object = scene.CreateGameObject("wheel");
    object.GetTransform().SetLocalPosition({-600.0f, -300.0f, 0.0f});
    OnWheel& wheel = object.AddComponent<OnWheel>();
    wheel._wheelGraphics = graphics;
    wheel.SetControlPath("<Gamepad>/leftStick");
    ASSERT_NE(InputSystem::FindDevice("Gamepad"), nullptr) << "the wheel brings its own pad";
    engine.RunFrames(1);
    EXPECT_EQ(wheel.StartPosition(), Vector2(-600.0f, -300.0f));

    wheel.OnPointerDown({10.0f, 20.0f}, {400.0f, 300.0f, 0.0f});
    EXPECT_TRUE(graphics.ActiveSelf());
    EXPECT_EQ(graphics.GetTransform().Position(), Vector3(400.0f, 300.0f, 0.0f));
    // 30 units right of the touch: 0.6 of the range, 0.59375 after the dead zone.
    wheel.OnDrag({40.0f, 20.0f});
    engine.RunFrames(1);
    EXPECT_NEAR(steer.ReadValue<float>(), (0.6f - 0.125f) / 0.8f, 1e-5f);
    // Far beyond the range on the diagonal: the drag is clamped to 50 units before scaling.
    wheel.OnDrag({10.0f + 300.0f, 20.0f + 300.0f});
    // The drag is 424 units long, so clamping leaves about 35.36 on each axis; 35.36 / 50 gives
    // the 0.7071 below.
    engine.RunFrames(1);
    EXPECT_NEAR(steer.ReadValue<float>(), (0.70710678f - 0.125f) / 0.8f, 1e-5f);

    // Moves the wheel off its start position; otherwise the check that release brings it back
    // would pass without any move.
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    wheel.OnPointerUp();
    engine.RunFrames(1);
    EXPECT_EQ(steer.ReadValue<float>(), 0.0f);
    EXPECT_FALSE(graphics.ActiveSelf());
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(-600.0f, -300.0f, 0.0f));

    wheel.OnPointerDown({0.0f, 0.0f}, {});
    wheel.OnDrag({-50.0f, 0.0f});
    engine.RunFrames(1);
    // Full range would give 0.875 / 0.8 = 1.09, so the exact -1 also shows that the result is
    // clamped.
    EXPECT_EQ(steer.ReadValue<float>(), -1.0f);
    object.SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(steer.ReadValue<float>(), 0.0f) << "a wheel switched off mid-drag lets go";
    EXPECT_EQ(InputSystem::FindDevice("Gamepad"), nullptr);
    actions.reset();
}
