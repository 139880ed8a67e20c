/*
 * Compares the frame-by-frame movement of a physics body with that of a follower set to track it,
 * to show that the follower smooths out the body's uneven steps.
 */
#include "content/tracks/dressing/InterpolatedFollower.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <vector>

// A body moves once per 0.02 s step; at 60 frames a second some frames see no step. The follower
// the antenna measures must still move the same distance every frame.
TEST(InterpolatedFollowerTest, MovesSteadilyBetweenPhysicsSteps)
{
    // With 60 frames and 50 physics steps a second, about one frame in six has no step. The body
    // then moves either 0 or 12 * 0.02 = 0.24 m, while an even share is 12 / 60 = 0.2 m.
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
    engine.AddSystem<Runtime::PhysicsSystem>();
    auto& car = Runtime::CreateGameObject("Car");
    car.AddComponent<Runtime::BoxCollider>();
    auto& body = car.AddComponent<Runtime::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(Runtime::Vector3(12, 0, 0));
    auto& follower = Runtime::CreateGameObject("Control").AddComponent<InterpolatedFollower>();
    follower._target = &car.GetTransform();
    std::vector<float> carSteps, followerSteps;
    float lastCar = 0, lastFollower = 0;
    for (int frame = 0; frame < 40; ++frame)
    {
        engine.Step();
        const float c = car.GetTransform().Position().x, f = follower.GetTransform().Position().x;
        // The first frames are left out, so that the follower has time to settle behind the body.
        if (frame >= 5)
        {
            carSteps.push_back(c - lastCar);
            followerSteps.push_back(f - lastFollower);
        }
        lastCar = c;
        lastFollower = f;
    }
    bool carStalls = false;
    for (float d : carSteps)
        carStalls = carStalls || d < 0.05f;
    EXPECT_TRUE(carStalls) << "the body itself jumps by whole steps";
    for (float d : followerSteps)
        EXPECT_NEAR(d, 12.0f / 60.0f, 0.02f);
    // Smoothing costs some delay, but the follower may be no further off than one physics step,
    // 0.24 m.
    EXPECT_NEAR(follower.GetTransform().Position().x, car.GetTransform().Position().x, 12.0f * 0.02f + 1e-3f);
}
