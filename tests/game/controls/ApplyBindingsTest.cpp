// The player's bindings on the car's real action set and on the input module in a race.

#include "ControlsFixture.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/race/autopilot/DriverInputs.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/MainInputBindings.h"
#include "game/vehicle/MainInputSystem.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

using A = ControlAction;
using S = ControlSlot;

namespace
{
// Pairs an enabled action set with the object that writes bindings into it. Tests apply a
// ControlBindings, move the virtual devices, run a frame and read the action values, so they see
// the effect of a binding and not just its stored name.
class ApplyBindingsTest : public ControlsFixture
{
protected:
    ApplyBindingsTest() { set.Enable(); }

    float Acceleration() const { return set.Gameplay.Acceleration().ReadValue<float>(); }
    float Steer() const { return set.Gameplay.Steer().ReadValue<float>(); }
    // Holds one key for a frame and reads what the actions make of it.
    float AccelerationWhileHolding(const char* key)
    {
        keyboard->Press(key);
        Frame();
        const float value = Acceleration();
        // The value is already taken, so the release and the extra frame only bring the action
        // back to rest before the next key is tried.
        keyboard->Release(key);
        Frame();
        return value;
    }

    // Has to stay above bindings, which is initialised with it: members are built in the order
    // they are declared.
    MainInputSystem set;
    MainInputBindings bindings{set};
};
} // namespace

TEST_F(ApplyBindingsTest, ReboundKeysReplaceTheOldOnesAndTheDefaultsGiveBackTheDescription)
{
    ControlBindings b = ControlBindings::Defaults();
    // Replaces upArrow in the main slot and leaves w in the alternate one, so k and w accelerate
    // while upArrow goes dead.
    ASSERT_TRUE(b.Set(A::Accelerate, S::Key, "k"));
    ASSERT_TRUE(b.Set(A::Brake, S::AltKey, "j"));
    ASSERT_TRUE(bindings.Apply(b));
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("k"), 1.0f);
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("w"), 1.0f);
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("upArrow"), 0.0f);
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("j"), -1.0f);
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("s"), 0.0f);
    // leftShift has no slot of its own, yet it stops braking too once the brake is rebound. It
    // comes back when the defaults are applied further down.
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("leftShift"), 0.0f);

    ASSERT_TRUE(bindings.Apply(ControlBindings::Defaults()));
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("upArrow"), 1.0f);
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("k"), 0.0f);
    // The description's third brake key.
    EXPECT_FLOAT_EQ(AccelerationWhileHolding("leftShift"), -1.0f);
}

TEST_F(ApplyBindingsTest, PadBindingsSteerAccelerateAndBoost)
{
    ControlBindings b = ControlBindings::Defaults();
    ASSERT_TRUE(b.Set(A::SteerLeft, S::Pad, "dpad/left"));
    ASSERT_TRUE(b.Set(A::Accelerate, S::Pad, "buttonSouth"));
    ASSERT_TRUE(b.Set(A::Boost, S::Pad, "buttonNorth"));
    ASSERT_TRUE(bindings.Apply(b));
    int boosts = 0;
    auto boost = set.Gameplay.Boost().Performed.SubscribeScoped([&](const auto&) { ++boosts; });

    // A dpad x of -1 is its left direction, the control just bound to SteerLeft.
    gamepad->SetStickValue("dpad", -1.0f, 0.0f);
    gamepad->SetControlValue("buttonSouth", 1.0f);
    // The trigger is the default boost control. Holding it must leave the count at zero, since
    // buttonNorth has taken over its slot.
    gamepad->SetControlValue("rightTrigger", 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Steer(), -1.0f);
    EXPECT_FLOAT_EQ(Acceleration(), 1.0f);
    EXPECT_EQ(boosts, 0);
    gamepad->SetControlValue("buttonNorth", 1.0f);
    Frame();
    EXPECT_EQ(boosts, 1);

    // The stick's right half still steers right; its left half was rebound away.
    gamepad->Reset();
    gamepad->SetStickValue("leftStick", 1.0f, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Steer(), 1.0f);
    gamepad->SetStickValue("leftStick", -1.0f, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Steer(), 0.0f);
}

TEST_F(ApplyBindingsTest, TheInputModuleFollowsAChangeDuringTheRace)
{
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Race");
    Runtime::GameObject& car = scene.CreateGameObject("Car");
    InputModule& input = car.AddComponent<InputModule>();
    auto race = std::make_shared<Race>();
    auto container = std::make_shared<IOCContainer>();
    container->Set(race);
    car.AddComponent<ModulesController>().Initialize(container);
    input.EnableInput();

    keyboard->Press("upArrow");
    Frame();
    EXPECT_FLOAT_EQ(input.GetSteerAndAccelerationInputs().y, 1.0f);
    // The change goes through the settings and not through Apply, so the input module has to pick
    // it up by itself. upArrow is still held at this point, and its value must fall to 0 on the
    // next frame.
    ASSERT_TRUE(Settings().SetBinding(A::Accelerate, S::Key, "k"));
    Frame();
    EXPECT_FLOAT_EQ(input.GetSteerAndAccelerationInputs().y, 0.0f);
    keyboard->Release("upArrow");
    keyboard->Press("k");
    Frame();
    EXPECT_FLOAT_EQ(input.GetSteerAndAccelerationInputs().y, 1.0f);
}

TEST_F(ApplyBindingsTest, TheAutopilotsHandsPressWhatThePlayerBound)
{
    // With the main slot empty, the driver can accelerate only by way of the alternate key.
    ASSERT_TRUE(Settings().SetBinding(A::Accelerate, S::Key, ""));
    ASSERT_TRUE(Settings().SetBinding(A::Accelerate, S::AltKey, "k"));
    ASSERT_TRUE(Settings().SetBinding(A::Brake, S::Key, "j"));
    ASSERT_TRUE(Settings().SetBinding(A::SteerRight, S::Pad, "buttonEast"));
    // The fixture's own action set gets the bindings by this explicit call. The driver is created
    // afterwards, when the settings and the set already agree.
    ASSERT_TRUE(bindings.Apply(Settings().Bindings()));
    DriverInputs driver;
    driver.SetAcceleration(1.0f);
    driver.SetSteer(0.8f);
    Frame();
    EXPECT_FLOAT_EQ(Acceleration(), 1.0f);
    // The right direction is now a button and no longer half of a stick, so the test asks for a
    // clear pull to the right and not for exactly 0.8.
    EXPECT_GT(Steer(), 0.5f);
    driver.SetAcceleration(-1.0f);
    Frame();
    // A full -1 one frame after full acceleration means the accelerate key no longer counts.
    EXPECT_FLOAT_EQ(Acceleration(), -1.0f);
}
