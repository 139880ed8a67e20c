/*
 * Checks the race camera's parts one at a time: the lean into drifts, the rig that follows the
 * car, the field of view, the shake and the simple follower. The pure calculations are called
 * directly with chosen numbers. The moving parts are built as small scenes, stepped for some
 * frames and then read from their transforms. Shakes are stamped with the engine's clock, so their
 * tests read that clock or step the engine to let them run out.
 */
#include "runtime/render/Camera.h"
#include "game/race/camera/CallCameraShake.h"
#include "game/race/camera/CameraController.h"
#include "game/race/camera/CameraShake.h"
#include "game/race/camera/FOVController.h"
#include "game/race/camera/Follow.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using Runtime::Vector3;

namespace
{
// A flat velocity turned from +z towards +x: 0 degrees gives (0, 0, speed) and 90 gives (speed, 0,
// 0).
Vector3 Heading(float degrees, float speed)
{
    const float r = degrees * 3.14159265f / 180.0f;
    return Vector3(std::sin(r), 0.0f, std::cos(r)) * speed;
}
} // namespace

TEST(CameraControllerTest, HeadingOffsetLeansIntoDriftsOnlyWhenMovingForward)
{
    struct Case
    {
        float driftDegrees, speed, expected;
    };
    // The offset is three quarters of the drift after clamping, so 40 degrees becomes 15 and then
    // 11.25. At 120 degrees and speed 20 the forward part is 20 * cos(120) = -10, which counts as
    // reversing and gives 0.
    const Case cases[] = {
        {10.0f, 20.0f, 7.5f},                          // inside the clamp: three quarters of the drift
        {-10.0f, 20.0f, -7.5f},                        // the other way
        {40.0f, 20.0f, 11.25f},                        // clamped to 15 degrees first
        {-40.0f, 20.0f, -11.25f}, {10.0f, 1.9f, 0.0f}, // too slow to count
        {120.0f, 20.0f, 0.0f},                         // moving backwards
    };
    for (const Case& c : cases)
        EXPECT_NEAR(
            CameraController::TargetHeadingOffset(Vector3::Forward(), Heading(c.driftDegrees, c.speed)),
            c.expected, 0.05f)
            << "drift " << c.driftDegrees << " at " << c.speed;
    // Vertical motion does not count: a car falling straight down has no drift.
    EXPECT_EQ(CameraController::TargetHeadingOffset(Vector3::Forward(), Vector3(0, -30, 0)), 0.0f);
}

TEST(CameraControllerTest, RigFollowsTheCarAndTurnsWithItsHeading)
{
    Runtime::Engine engine;
    auto& car = Runtime::CreateGameObject("Car");
    // A turn of 90 degrees about y makes the car face +x, the direction expected of the polar
    // pivot below.
    car.GetTransform().SetPositionAndRotation(Vector3(10, 2, 5), Runtime::Quaternion::Euler(0, 90, 0));
    auto& rig = Runtime::CreateGameObject("Rig");
    auto& polar = Runtime::CreateGameObject("Polar");
    // The pivots are nested, rig over polar over elevate: the rig carries the position and the
    // polar pivot the heading, so each is read from its own transform.
    polar.GetTransform().SetParent(&rig.GetTransform(), false);
    auto& elevate = Runtime::CreateGameObject("Elevate");
    elevate.GetTransform().SetParent(&polar.GetTransform(), false);
    auto& controller = rig.AddComponent<CameraController>(
        CameraController::Pivots{&polar.GetTransform(), &elevate.GetTransform()}, std::vector<float>{12.0f});
    // Both elevation switches are turned off before the first step, which leaves position and
    // heading as the motion under test.
    controller._speedToElevate = false;
    controller._automaticElevate = false;
    controller.SetTarget(car.GetTransform(), nullptr);
    engine.Step();
    engine.Step();
    EXPECT_NEAR((rig.GetTransform().Position() - Vector3(10, 2, 5)).Magnitude(), 0.0f, 1e-4f);
    const Vector3 forward = polar.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

TEST(FOVControllerTest, FieldOfViewFollowsForwardSpeedWithinItsLimits)
{
    Runtime::Engine engine;
    auto& go = Runtime::CreateGameObject("Camera");
    auto& camera = go.AddComponent<Runtime::Camera>();
    auto& fov = go.AddComponent<FOVController>(camera);
    fov._minVelocity = 50.0f;
    fov._maxVelocity = 100.0f;
    fov._minFOV = 60.0f;
    fov._maxFOV = 80.0f;
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(-20.0f), 60.0f); // reversing: the narrowest
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(50.0f), 60.0f);
    // Halfway between the velocity limits: (75 - 50) / (100 - 50) = 0.5, and 60 + 0.5 * 20 = 70.
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(75.0f), 70.0f);
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(500.0f), 80.0f);
    // A curve that overshoots is clamped to the range.
    fov._ratioCurve = Runtime::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 2.0f);
    // The curve gives -1 at the lower limit and 2 at the upper one. Unclamped, that would be 40
    // and 100 degrees.
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(50.0f), 60.0f);
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(100.0f), 80.0f);
    // Equal limits do not divide by zero.
    fov._ratioCurve = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    fov._maxVelocity = 50.0f;
    // With both limits at 50 the range has no width, and the field of view jumps from narrowest to
    // widest there.
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(49.0f), 60.0f);
    EXPECT_FLOAT_EQ(fov.FieldOfViewAt(51.0f), 80.0f);
}

// The members build on each other in this order: the engine first, then the pivot object, then the
// shake component added to it.
class CameraShakeTest : public ::testing::Test
{
protected:
    Runtime::Engine engine;
    Runtime::GameObject& pivot = Runtime::CreateGameObject("Shake");
    CameraShake& shake = pivot.AddComponent<CameraShake>();
};

TEST_F(CameraShakeTest, AmountFadesLinearlyOrAlongTheCurve)
{
    // Strength 2 for one second from time 10, without a curve. At 10.5 half the time is gone and
    // so is half the strength.
    CameraShake::ShakeData linear{2.0f, 1.0f, std::nullopt, 10.0};
    EXPECT_FLOAT_EQ(linear.CurrentAmount(10.0), 2.0f);
    EXPECT_FLOAT_EQ(linear.CurrentAmount(10.5), 1.0f);
    EXPECT_FLOAT_EQ(linear.CurrentAmount(12.0), 0.0f);
    EXPECT_FLOAT_EQ(linear.CurrentAmount(9.0), 2.0f); // before its time: clamped to the start
    // A flat curve at 0.5 replaces the fade, so the amount is still 2 * 0.5 = 1 shortly before the
    // end.
    CameraShake::ShakeData curved{2.0f, 1.0f, Runtime::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 10.0};
    EXPECT_FLOAT_EQ(curved.CurrentAmount(10.9), 1.0f);
}

TEST_F(CameraShakeTest, StrongestShakeWinsAndSpentOnesGo)
{
    EXPECT_EQ(CameraShake::Instance(), &shake);
    // No strength, no duration and a negative strength: each is dropped and must not start the
    // component.
    shake.Shake(0.0f, 1.0f);
    shake.Shake(1.0f, 0.0f);
    shake.Shake(-1.0f, 1.0f);
    EXPECT_FALSE(shake.isRunning); // none of those counts
    EXPECT_EQ(shake.CurrentShake(0.0), nullptr);

    shake.Shake(1.0f, 10.0f);
    shake.Shake(3.0f, 0.5f);
    EXPECT_TRUE(shake.isRunning);
    // The clock is read once and handed in, so a later moment can be tested without stepping. One
    // second on, the shake of 0.5 s is over and the one of 10 s still runs.
    const double now = Runtime::Time::SecondsAsDouble();
    const CameraShake::ShakeData* current = shake.CurrentShake(now);
    ASSERT_NE(current, nullptr);
    EXPECT_FLOAT_EQ(current->StartAmount, 3.0f);
    // Once the short strong one is spent, the long weak one drives.
    current = shake.CurrentShake(now + 1.0);
    ASSERT_NE(current, nullptr);
    EXPECT_FLOAT_EQ(current->StartAmount, 1.0f);
}

TEST_F(CameraShakeTest, NewerOfEqualShakesWinsAndThePivotSettlesWhenDone)
{
    // The flat curve holds both shakes at full strength, so they stay equal and only their age can
    // decide. The durations differ just to tell them apart.
    Runtime::AnimationCurve flat = Runtime::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    shake.Shake(1.0f, 0.2f, &flat);
    shake.Shake(1.0f, 0.1f, &flat);
    const CameraShake::ShakeData* current = shake.CurrentShake(Runtime::Time::SecondsAsDouble());
    ASSERT_NE(current, nullptr);
    EXPECT_FLOAT_EQ(current->Duration, 0.1f);
    // After four frames the longer shake of 0.2 s must still be turning the pivot.
    for (int frame = 0; frame < 4; ++frame)
        engine.Step();
    EXPECT_GT(
        Runtime::Quaternion::Angle(pivot.GetTransform().LocalRotation(), Runtime::Quaternion::Identity()),
        0.0f);
    for (int frame = 0; frame < 40; ++frame)
        engine.Step();
    EXPECT_FALSE(shake.isRunning);
    // The pivot has to come back to no rotation, or the camera would stay tilted after each shake.
    EXPECT_NEAR(
        Runtime::Quaternion::Angle(pivot.GetTransform().LocalRotation(), Runtime::Quaternion::Identity()),
        0.0f, 1e-3f);
}

TEST(CallCameraShakeTest, ShakesOnEnableWhenAsked)
{
    Runtime::Engine engine;
    auto& shake = Runtime::CreateGameObject("Shake").AddComponent<CameraShake>();
    auto& caller = Runtime::CreateGameObject("Caller");
    // Switched off before the component is added, so that enabling cannot happen before
    // _shakeOnEnable is set.
    caller.SetActive(false);
    auto& call = caller.AddComponent<CallCameraShake>();
    call._shakeOnEnable = true;
    engine.Step();
    EXPECT_FALSE(shake.isRunning);
    caller.SetActive(true);
    // The shake starts within SetActive itself; no frame is stepped in between.
    EXPECT_TRUE(shake.isRunning);
}

TEST(FollowTest, MovesAtItsSpeed)
{
    Runtime::Engine engine;
    auto& target = Runtime::CreateGameObject("Target");
    // The target is far enough away that the follower is still travelling after 60 steps, so its
    // position shows its speed and not its arrival.
    target.GetTransform().SetPosition(Runtime::Vector3(100, 0, 0));
    auto& follow = Runtime::CreateGameObject("Follower").AddComponent<Follow>();
    follow.SetTarget(&target.GetTransform());
    for (int i = 0; i < 60; ++i)
        engine.Step();
    EXPECT_NEAR(follow.GetTransform().Position().x, 10.0f, 0.2f);
}
