/*
 * Checks that the component copies the player car's transform, each frame, to a global shader
 * vector and to static fields. The car is moved between two frames to show that the value is
 * refreshed and not just set once.
 */
#include "game/ghosts/GhostShaderPlayerCarPosition.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Shader.h"

#include <gtest/gtest.h>

TEST(GhostShaderPlayerCarPositionTest, PublishesTheCarsPositionEveryFrame)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Race");
    Runtime::GameObject& car = scene.CreateGameObject("Player");
    car.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // A turn of 90 degrees about Y points the forward axis along +X, hence the forward x of 1
    // below.
    car.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    scene.CreateGameObject("Ghosts").AddComponent<GhostShaderPlayerCarPosition>().SetPlayerCar(
        car.GetTransform());

    engine.RunFrames(1);
    Runtime::Vector4 value = Runtime::Shader::GetGlobalVector("_MONTARO_PlayerCarPosition");
    EXPECT_EQ(value, Runtime::Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_NEAR(GhostShaderPlayerCarPosition::playerCarForward.x, 1.0f, 1e-5f);

    car.GetTransform().SetPosition({-4.0f, 0.5f, 9.0f});
    engine.RunFrames(1);
    value = Runtime::Shader::GetGlobalVector("_MONTARO_PlayerCarPosition");
    EXPECT_EQ(value, Runtime::Vector4(-4.0f, 0.5f, 9.0f, 0.0f));
    EXPECT_EQ(GhostShaderPlayerCarPosition::playerCarPosition, Runtime::Vector3(-4.0f, 0.5f, 9.0f));
    // Shader globals are shared by the whole process, so they are cleared for the tests that
    // follow.
    Runtime::Shader::ClearGlobals();
}
