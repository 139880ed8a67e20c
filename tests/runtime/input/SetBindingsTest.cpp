/*
 * Checks that replacing an action's bindings is all or nothing, and that scaling a rumble pulse
 * touches only its motor strengths. The binding test presses virtual keys and runs an input update
 * before each read.
 */
#include "runtime/input/InputAction.h"
#include "runtime/input/InputActionMap.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/input/sdl/SdlRumble.h"

#include <gtest/gtest.h>

using namespace Runtime;

TEST(InputActionSetBindings, ReplacesEveryBindingOrNoneWhenOneIsMalformed)
{
    auto keyboard = InputSystem::AddDevice<VirtualKeyboard>();
    InputActionMap map("Test");
    InputAction& action = map.AddAction("Go", InputActionType::Button);
    ASSERT_TRUE(action.AddBinding("<Keyboard>/w"));
    map.Enable();

    InputBinding k;
    k.path = "<Keyboard>/k";
    InputBinding broken;
    broken.path = "<Keyboard";
    // The second path lacks its closing bracket, so the whole list is refused: w must still work
    // and the valid k must not be taken alone.
    EXPECT_FALSE(action.SetBindings({k, broken}));
    keyboard->Press("w");
    InputSystem::Update();
    EXPECT_TRUE(action.IsPressed());
    keyboard->Release("w");
    InputSystem::Update();

    ASSERT_TRUE(action.SetBindings({k}));
    ASSERT_EQ(action.Bindings().size(), 1u);
    keyboard->Press("w");
    InputSystem::Update();
    EXPECT_FALSE(action.IsPressed());
    keyboard->Press("k");
    InputSystem::Update();
    EXPECT_TRUE(action.IsPressed());
    map.Disable();
    // Devices are registered through static calls rather than owned by this test, so they are
    // removed here to keep them from later tests.
    InputSystem::RemoveAllDevices();
}

TEST(SdlRumble, StrengthScalesBothMotorsAndKeepsTheTiming)
{
    const RumblePulse pulse{0.8f, 0.4f, 120, 70};
    const RumblePulse half = SdlRumble::Scaled(pulse, 0.5f);
    EXPECT_FLOAT_EQ(half.low, 0.4f);
    EXPECT_FLOAT_EQ(half.high, 0.2f);
    EXPECT_EQ(half.milliseconds, 120u);
    EXPECT_EQ(half.pauseMilliseconds, 70u);
    EXPECT_FLOAT_EQ(SdlRumble::Scaled(pulse, 0.0f).low, 0.0f);
}
