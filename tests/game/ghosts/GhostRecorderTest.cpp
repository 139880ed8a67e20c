/*
 * Checks the recorder by letting it follow a car through a headless engine whose frames last 1/60
 * s, so a number of frames stands for a known length of game time. A small component moves the car
 * at 1 m/s, which makes the distance covered equal to the seconds recorded. The tests start a
 * recording, run frames and compare what StopRecord returns: sample count, times relative to the
 * start, positions and angles. They also cover paused time, a second start, a stop without a start
 * and a car destroyed halfway.
 */
#include "game/ghosts/GhostRecorder.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

using Runtime::Vector3;

namespace
{
// Moves its object 1 m along X per second of game time and turns it 10 degrees per second.
class Mover : public Runtime::Component
{
public:
    void Update() override
    {
        auto& t = GetTransform();
        t.SetPosition(t.Position() + Vector3{Runtime::Time::DeltaTime(), 0.0f, 0.0f});
        t.SetEulerAngles({0.0f, 10.0f * Runtime::Time::Seconds(), 0.0f});
    }
};

class GhostRecorderTest : public ::testing::Test
{
protected:
    // Members are built in this order: the engine comes first, and each later reference uses an
    // earlier one.
    Runtime::Engine Engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& Scene = Runtime::SceneManager::CreateScene("Race");
    Runtime::GameObject& Holder = Scene.CreateGameObject("GhostManager");
    GhostRecorder& Recorder = Holder.AddComponent<GhostRecorder>();
    Runtime::GameObject& Car = Scene.CreateGameObject("Car");

    void SetUp() override
    {
        Car.AddComponent<Mover>();
        // Some game time has passed before a recording starts, so a first sample time of 0 can
        // only be relative to StartRecord.
        Engine.RunFrames(3);
    }
};
} // namespace

TEST_F(GhostRecorderTest, SamplesAtOnceThenEveryQuarterSecondOfGameTime)
{
    Recorder.StartRecord(Car, 0.1f);
    Engine.RunFrames(60); // one second
    const auto frames = Recorder.StopRecord();
    ASSERT_TRUE(frames.has_value());
    // At 0 and about every 0.25 s, plus the last sample taken by StopRecord.
    ASSERT_EQ(frames->size(), 6u);
    EXPECT_EQ((*frames)[0].Time, 0.0f);
    // The last frame is left out because StopRecord takes it whenever it is called, not a quarter
    // second after its predecessor.
    for (size_t i = 1; i + 1 < frames->size(); ++i)
        EXPECT_NEAR((*frames)[i].Time - (*frames)[i - 1].Time, 0.25f, 1.0f / 60.0f + 1e-4f) << i;
    EXPECT_NEAR(frames->back().Time, 1.0f, 1e-3f);
    for (const GhostMovementFrame& frame : *frames)
    {
        // At 1 m/s, the sample at 0.5 s must lie 0.5 m from the first, give or take one frame of
        // movement.
        EXPECT_NEAR(frame.Position.x - (*frames)[0].Position.x, frame.Time, 1.0f / 60.0f + 1e-3f);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(frame.RotationEuler[axis], 0.0f);
            EXPECT_LT(frame.RotationEuler[axis], 360.0f);
        }
    }
    EXPECT_FALSE(Recorder.IsRecording());
    // Half a second would be enough for two more samples if the sampling were still running after
    // the stop.
    Engine.RunFrames(30);
    EXPECT_TRUE(Recorder.RecordedMovement().empty());
}

TEST_F(GhostRecorderTest, NegativeAnglesAreBroughtIntoRange)
{
    Car.GetComponent<Mover>()->SetEnabled(false);
    Car.GetTransform().SetEulerAngles({-30.0f, -90.0f, -5.0f});
    // No frames run in between, so the two samples are the one at the start and the one at the
    // stop. An angle of -30 becomes -30 + 360 = 330.
    Recorder.StartRecord(Car, 0.1f);
    const auto frames = Recorder.StopRecord();
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_NEAR((*frames)[0].RotationEuler.x, 330.0f, 1e-3f);
    EXPECT_NEAR((*frames)[0].RotationEuler.y, 270.0f, 1e-3f);
    EXPECT_NEAR((*frames)[0].RotationEuler.z, 355.0f, 1e-3f);
}

TEST_F(GhostRecorderTest, PausedGameTimeRecordsNothing)
{
    Recorder.StartRecord(Car, 0.1f);
    // Only the 30 frames before and the 30 after the pause add game time, which gives the final
    // 1.0 s.
    Engine.RunFrames(30);
    const size_t before = Recorder.RecordedMovement().size();
    Runtime::Time::SetTimeScale(0.0f);
    Engine.RunFrames(120);
    EXPECT_EQ(Recorder.RecordedMovement().size(), before);
    Runtime::Time::SetTimeScale(1.0f);
    Engine.RunFrames(30);
    const auto frames = Recorder.StopRecord();
    EXPECT_NEAR(frames->back().Time, 1.0f, 1e-3f); // two seconds passed, one of them paused
}

TEST_F(GhostRecorderTest, AnIntervalLongerThanTheStepSkipsAttempts)
{
    // Attempts at 0.25 and 0.5 s come too early. The one at 0.75 s samples, and the next with 0.6
    // s behind it is at 1.5 s. With the start and stop samples that makes four.
    Recorder.StartRecord(Car, 0.6f);
    Engine.RunFrames(100); // 1.67 s: attempts every 0.25 s, samples only once 0.6 s have passed
    const auto frames = Recorder.StopRecord();
    ASSERT_EQ(frames->size(), 4u);
    EXPECT_NEAR((*frames)[1].Time, 0.75f, 1.0f / 60.0f + 1e-4f);
    EXPECT_NEAR((*frames)[2].Time, 1.5f, 2.0f / 60.0f + 1e-4f);
}

TEST_F(GhostRecorderTest, StartReplacesTheRunInProgressAndStopWithoutStartGivesNone)
{
    EXPECT_FALSE(Recorder.StopRecord().has_value());
    Recorder.StartRecord(Car, 0.1f);
    Engine.RunFrames(60);
    Recorder.StartRecord(Car, 0.1f);
    Engine.RunFrames(15);
    const auto frames = Recorder.StopRecord();
    // Only the second run counts: its start, one sample at 0.25 s and the stop.
    ASSERT_EQ(frames->size(), 3u);
    EXPECT_EQ((*frames)[0].Time, 0.0f);
    EXPECT_EQ(Recorder.RunningRoutineCount(), 0u);
}

TEST_F(GhostRecorderTest, DestroyedTargetStopsTheSamplesWithoutHarm)
{
    Recorder.StartRecord(Car, 0.1f);
    Engine.RunFrames(30);
    Runtime::Destroy(Car);
    Engine.RunFrames(60);
    const auto frames = Recorder.StopRecord();
    ASSERT_TRUE(frames.has_value());
    // Samples at 0, 0.25 and 0.5 s survive. StopRecord adds no fourth one, since there is no car
    // left to read.
    EXPECT_EQ(frames->size(), 3u);
}
