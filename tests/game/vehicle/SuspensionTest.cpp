// PID arithmetic and one suspension point over a ground that comes and goes.

#include "game/vehicle/CarSuspensionModule.h"
#include "game/vehicle/PID.h"
#include "game/vehicle/SuspensionWheel.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

TEST(PID, ProportionalIntegralAndDerivativeOfTheError)
{
    // One controller runs through all the steps: integral and lastError carry over, so the rows
    // cannot be reordered. The first row starts from a lastError of 0, which is why its derivative
    // part alone makes 15 of the 16.236.
    PID pid{.Power = 2.0f, .Intelligent = 3.0f, .Damper = 0.5f};
    struct Step
    {
        float setPoint, position, output, integral;
    };
    // The error times the time step joins the integral before the output is formed: 0.6 × 0.02 =
    // 0.012 already counts in the first row.
    const Step steps[] = {
        // error 0.6: 1.2 + 3 × 0.012 + 0.5 × (0.6 - 0) / 0.02
        {1.0f, 0.4f, 16.236f, 0.012f},
        // error 0.5: 1.0 + 3 × 0.022 + 0.5 × (0.5 - 0.6) / 0.02
        {1.0f, 0.5f, -1.434f, 0.022f},
        // error -0.5: the integral keeps what it gathered
        {1.0f, 1.5f, -1.0f + 3.0f * 0.012f - 25.0f, 0.012f},
    };
    for (const Step& step : steps)
    {
        EXPECT_NEAR(pid.Update(step.setPoint, step.position, 0.02f), step.output, 1e-3f);
        EXPECT_NEAR(pid.integral, step.integral, 1e-6f);
        EXPECT_FLOAT_EQ(pid.lastError, step.setPoint - step.position);
    }
    // The error equals the last one and the step is zero, so a plain division would be 0 / 0 and
    // yield NaN. Only the proportional and integral parts remain: -1.0 + 0.036 = -0.964.
    EXPECT_NEAR(pid.Update(1.0f, 1.5f, 0.0f), -1.0f + 3.0f * 0.012f, 1e-4f)
        << "a zero step has no derivative";
}

namespace
{

class SuspensionTest : public ::testing::Test
{
protected:
    SuspensionTest()
    {
        engine.AddSystem<Runtime::PhysicsSystem>();
        ground.AddComponent<Runtime::BoxCollider>(Runtime::Vector3(10.0f, 1.0f, 10.0f));
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f}); // top face at y = 0
        car.GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
        Runtime::Rigidbody& body = car.AddComponent<Runtime::Rigidbody>();
        body.SetIsKinematic(true); // held at 0.4 m: the error stays 0.1
        Runtime::GameObject& point = scene.CreateGameObject("Wheel");
        point.GetTransform().SetParent(&car.GetTransform(), false);
        // A quarter turn about x makes the point's forward look straight down, the direction in
        // which it searches for ground.
        point.GetTransform().SetLocalRotation(Runtime::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        wheel = &point.AddComponent<SuspensionWheel>();
        wheel->SetPID(PID{.Power = 1.0f, .Intelligent = 1.0f, .Damper = 1.0f});
        suspension = &car.AddComponent<CarSuspensionModule>();
        // The module switches and drives only the wheels handed to it.
        suspension->SetSuspensionWheels({Runtime::Ref<SuspensionWheel>(wheel)});
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.02}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Suspension");
    Runtime::GameObject& ground = scene.CreateGameObject("Ground");
    Runtime::GameObject& car = scene.CreateGameObject("Car");
    SuspensionWheel* wheel = nullptr;
    CarSuspensionModule* suspension = nullptr;
};

} // namespace

TEST_F(SuspensionTest, AMissLeavesThePIDAsItWasAndTheNextHitResumesFromIt)
{
    EXPECT_FALSE(wheel->SuspensionActive());
    engine.RunFrames(3);
    EXPECT_EQ(wheel->GetPID().integral, 0.0f) << "inactive until the module switches it on";
    // Initialize is called directly, without a controller; it is what turns the wheel on.
    suspension->Initialize();
    EXPECT_TRUE(wheel->SuspensionActive());
    engine.RunFrames(5);
    EXPECT_NEAR(wheel->GetPID().integral, 5 * 0.1f * 0.02f, 1e-6f);
    EXPECT_NEAR(wheel->GetPID().lastError, 0.1f, 1e-5f);

    // The cases share one PID, so the integral is never back at its start: it stands at 0.01
    // before the first case and gains 0.002 in each recovery frame.
    for (const std::string how : {"ground gone", "ground is an obstacle", "beyond the hook range"})
    {
        SCOPED_TRACE(how);
        // A copy, because the wheel's own PID goes on changing.
        const PID before = wheel->GetPID();
        if (how == "ground gone")
            ground.SetActive(false);
        else if (how == "ground is an obstacle")
            ground.SetTag("Obstacle");
        else
            car.GetTransform().SetPosition({0.0f, 1.05f, 0.0f}); // rest 0.5 + hook 0.5 < 1.05
        engine.RunFrames(4);
        // Exact equality: during a miss the PID must not be updated at all, not even with an error
        // of zero.
        EXPECT_EQ(wheel->GetPID().integral, before.integral);
        EXPECT_EQ(wheel->GetPID().lastError, before.lastError);

        // Undoes all three changes, whichever one this case made.
        ground.SetActive(true);
        ground.SetTag("Untagged");
        car.GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
        engine.RunFrames(1);
        EXPECT_NEAR(wheel->GetPID().integral, before.integral + 0.1f * 0.02f, 1e-6f);
        // As lastError survived the miss, the first hit has no derivative jump: (0.1 - 0.1) / 0.02
        // = 0, where a reset to 0 would have given 5.
        EXPECT_NEAR(wheel->GetPID().lastError, 0.1f, 1e-5f);
    }

    suspension->SetSuspensionActive(false);
    const float integral = wheel->GetPID().integral;
    engine.RunFrames(3);
    // Switching off freezes the integral and does not clear it.
    EXPECT_EQ(wheel->GetPID().integral, integral);
}
