/*
 * Checks where the replay camera stands relative to a car, in its chase and orbit modes. The
 * fixture puts a car and a camera into a scene, and each test sets the target, calls Place() by
 * hand and reads the camera's transform, so no frames are run. Mode changes and drags alter the
 * yaw and pitch first; the position follows with the next Place().
 */
#include "game/replay/ReplayCamera.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Quaternion.h"

#include <gtest/gtest.h>

using Runtime::Quaternion;
using Runtime::Vector3;

namespace
{
struct ReplayCameraTest : ::testing::Test
{
    Runtime::Engine Engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& Scene = Runtime::SceneManager::CreateScene("ReplayCameraTest");
    Runtime::GameObject& Car = Scene.CreateGameObject("Car");
    ReplayCamera& Camera = Scene.CreateGameObject("Camera").AddComponent<ReplayCamera>();
};
} // namespace

TEST_F(ReplayCameraTest, ChaseStandsBehindTheCarsHeadingAndLooksAtIt)
{
    Car.GetTransform().SetPosition({10, 0, 10});
    // Heading east (+x), nose pitched up over a crest: the camera stays level behind it.
    Car.GetTransform().SetRotation(Quaternion::Euler(-20.0f, 90.0f, 0.0f));
    Camera.SetTarget(&Car.GetTransform());
    Camera.Place();
    const Vector3 eye = Camera.GetTransform().Position();
    // The car faces +x, so behind it means a smaller x. The full chase distance lies on x despite
    // the 20° of nose pitch.
    EXPECT_NEAR(eye.x, 10.0f - Camera.ChaseDistance, 1e-3f);
    EXPECT_NEAR(eye.y, Camera.ChaseHeight, 1e-3f);
    EXPECT_NEAR(eye.z, 10.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(Camera.GetTransform().Forward(), Vector3::Right()), 0.9f);
}

TEST_F(ReplayCameraTest, OrbitStartsBehindTheCarAndTurnsWithADrag)
{
    Car.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Camera.SetTarget(&Car.GetTransform());
    Camera.ToggleMode();
    ASSERT_EQ(Camera.GetMode(), ReplayCamera::Mode::Orbit);
    EXPECT_NEAR(Camera.Yaw(), 90.0f, 1e-3f);
    Camera.Place();
    // The car stands at the origin and the orbit circles a point one unit above it.
    const Vector3 focus = Vector3::Up();
    EXPECT_NEAR(Vector3::Distance(Camera.GetTransform().Position(), focus), Camera.OrbitDistance, 1e-3f);
    EXPECT_LT(Camera.GetTransform().Position().x, 0.0f); // behind an east-facing car

    Camera.Orbit({300.0f, 0.0f}); // a drag across turns the heading
    // 300 px turn the yaw by 90°, or 0.3° per pixel. Facing 180° is facing -z, which puts the
    // camera on the +z side.
    EXPECT_NEAR(Camera.Yaw(), 180.0f, 1e-3f);
    Camera.Place();
    EXPECT_GT(Camera.GetTransform().Position().z, 0.0f);
    EXPECT_NEAR(Vector3::Distance(Camera.GetTransform().Position(), focus), Camera.OrbitDistance, 1e-3f);

    Camera.Orbit({0.0f, -10000.0f}); // up and down stop at the limits
    EXPECT_FLOAT_EQ(Camera.Pitch(), Camera.MaxPitch);
    Camera.Orbit({0.0f, 10000.0f});
    EXPECT_FLOAT_EQ(Camera.Pitch(), Camera.MinPitch);

    Camera.ToggleMode();
    EXPECT_EQ(Camera.GetMode(), ReplayCamera::Mode::Chase);
}
