#include "game/replay/ReplayTimeline.h"
#include "game/ghosts/GhostCarController.h"
#include "runtime/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Runtime::Quaternion;
using Runtime::Vector3;

namespace
{
GhostMovementFrame Frame(float time, Vector3 position, float yaw)
{
    return GhostMovementFrame{time, position, {0.0f, yaw, 0.0f}};
}

// Four samples a quarter second apart, moving along x and turning.
std::vector<GhostMovementFrame> SampleRun()
{
    return {Frame(0.0f, {0, 0, 0}, 0.0f), Frame(0.25f, {4, 0, 0}, 10.0f), Frame(0.5f, {8, 2, 0}, 20.0f),
            Frame(0.75f, {12, 2, 6}, 40.0f)};
}

void ExpectPose(const ReplayTimeline::Pose& pose, Vector3 position, float yaw)
{
    EXPECT_NEAR(pose.Position.x, position.x, 1e-4f);
    EXPECT_NEAR(pose.Position.y, position.y, 1e-4f);
    EXPECT_NEAR(pose.Position.z, position.z, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(pose.Rotation, Quaternion::Euler(0.0f, yaw, 0.0f)), 0.0f, 0.05f);
}
} // namespace

TEST(ReplayTimeline, AnyTimeShowsTheRecordedPoseAtFramesAndBetween)
{
    struct Case
    {
        float Time;
        Vector3 Position;
        float Yaw;
    };
    const Case cases[] = {
        {-1.0f, {0, 0, 0}, 0.0f},       // before the first frame: the first pose
        {0.0f, {0, 0, 0}, 0.0f},        // at frames
        {0.25f, {4, 0, 0}, 10.0f},      //
        {0.5f, {8, 2, 0}, 20.0f},       //
        {0.125f, {2, 0, 0}, 5.0f},      // halfway through the first segment
        {0.4375f, {7, 1.5f, 0}, 17.5f}, // three quarters through the second
        {0.625f, {10, 2, 3}, 30.0f},    // the last segment interpolates too
        {0.75f, {12, 2, 6}, 40.0f},     // the end
        {3.0f, {12, 2, 6}, 40.0f},      // after the end: parked at the last frame
    };
    const std::vector<GhostMovementFrame> frames = SampleRun();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Time);
        ExpectPose(ReplayTimeline::PoseAt(frames, c.Time), c.Position, c.Yaw);
    }
    // Scrubbing backwards gives the same poses: nothing is remembered between seeks.
    ReplayTimeline timeline({frames});
    timeline.Seek(0.625f);
    timeline.Seek(0.125f);
    ExpectPose(timeline.PoseOf(0), {2, 0, 0}, 5.0f);
}

TEST(ReplayTimeline, PosesMatchTheRacePlaybackFrameByFrame)
{
    // The race moves a ghost one rendered frame at a time; the viewer jumps straight to a time. Both
    // must show the same car, up to the last segment (which the race skips once it reaches it).
    std::vector<GhostMovementFrame> frames;
    for (int i = 0; i < 40; ++i)
        frames.push_back(Frame(0.25f * static_cast<float>(i) + (i % 3 == 0 ? 0.01f : 0.0f),
                               {std::sin(0.3f * static_cast<float>(i)) * 20.0f, 0.1f * static_cast<float>(i),
                                static_cast<float>(i) * 5.0f},
                               std::fmod(static_cast<float>(i) * 23.0f, 360.0f)));
    frames.front().Time = 0.0f;
    int playing = 0;
    const float end = frames[frames.size() - 2].Time;
    for (float t = 0.0f; t < end; t += 1.0f / 60.0f)
    {
        const GhostCarController::Pose race = GhostCarController::Evaluate(frames, playing, t);
        const ReplayTimeline::Pose shown = ReplayTimeline::PoseAt(frames, t);
        ASSERT_LT(Vector3::Distance(race.Position, shown.Position), 1e-4f) << "at " << t;
        ASSERT_LT(Quaternion::Angle(race.Rotation, shown.Rotation), 0.05f) << "at " << t;
    }
}

TEST(ReplayTimeline, EachSpeedAdvancesRealTimeTimesTheSpeed)
{
    std::vector<GhostMovementFrame> frames{Frame(0.0f, {}, 0.0f), Frame(100.0f, {100, 0, 0}, 0.0f)};
    const float expected[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    for (size_t i = 0; i < ReplayTimeline::Speeds.size(); ++i)
    {
        ReplayTimeline timeline({frames});
        timeline.SetSpeedIndex(i);
        for (int frame = 0; frame < 60; ++frame)
            timeline.Advance(1.0f / 60.0f);
        EXPECT_NEAR(timeline.CurrentTime(), expected[i], 1e-4f) << "speed " << i;
        EXPECT_FLOAT_EQ(timeline.Speed(), expected[i]);
    }
    ReplayTimeline timeline({frames});
    EXPECT_FLOAT_EQ(timeline.Speed(), 1.0f); // opens at normal speed
    timeline.SetSpeedIndex(ReplayTimeline::Speeds.size());
    EXPECT_FLOAT_EQ(timeline.Speed(), 1.0f); // no such speed: unchanged
    timeline.SetSpeedIndex(4);
    timeline.CycleSpeed();
    EXPECT_FLOAT_EQ(timeline.Speed(), 0.25f); // after the fastest, the slowest
}

TEST(ReplayTimeline, PauseHoldsTheTimeAndSeekingKeepsItPaused)
{
    ReplayTimeline timeline({SampleRun()});
    EXPECT_TRUE(timeline.Playing());
    timeline.Advance(0.1f);
    timeline.TogglePlay();
    EXPECT_FALSE(timeline.Playing());
    timeline.Advance(0.3f);
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.1f);
    timeline.SeekNormalized(0.5f);
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.375f);
    EXPECT_FALSE(timeline.Playing());
    ExpectPose(timeline.PoseOf(0), {6, 1, 0}, 15.0f);
    timeline.Seek(-4.0f);
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.0f);
    timeline.Seek(9.0f);
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.75f);
}

TEST(ReplayTimeline, TheEndOfTheRunStopsPlaybackAndPlayStartsOver)
{
    ReplayTimeline timeline({SampleRun()});
    timeline.SetSpeedIndex(4);
    timeline.Advance(0.5f); // 2 s of replay: past the 0.75 s run
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.75f);
    EXPECT_FALSE(timeline.Playing());
    EXPECT_FLOAT_EQ(timeline.NormalizedTime(), 1.0f);
    timeline.Play();
    EXPECT_TRUE(timeline.Playing());
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.0f);
    // Played from a time before the end, it goes on from there.
    timeline.Seek(0.5f);
    timeline.Pause();
    timeline.Play();
    EXPECT_FLOAT_EQ(timeline.CurrentTime(), 0.5f);
}

TEST(ReplayTimeline, SeveralRunsShareOneClockAndTheLongestSetsTheEnd)
{
    std::vector<GhostMovementFrame> shortRun{Frame(0.0f, {0, 0, 0}, 0.0f), Frame(0.25f, {1, 0, 0}, 0.0f),
                                             Frame(0.5f, {2, 0, 0}, 0.0f)};
    std::vector<GhostMovementFrame> longRun{Frame(0.0f, {0, 0, 10}, 90.0f), Frame(1.0f, {0, 0, 20}, 90.0f),
                                            Frame(2.0f, {0, 0, 30}, 90.0f)};
    ReplayTimeline timeline({SampleRun(), shortRun, longRun, {}});
    EXPECT_EQ(timeline.RunCount(), 4u);
    EXPECT_FLOAT_EQ(timeline.Duration(), 2.0f);
    EXPECT_FALSE(timeline.HasPose(3)); // a run without frames has no car
    timeline.Seek(0.375f);
    ExpectPose(timeline.PoseOf(0), {6, 1, 0}, 15.0f);
    ExpectPose(timeline.PoseOf(1), {1.5f, 0, 0}, 0.0f);
    ExpectPose(timeline.PoseOf(2), {0, 0, 13.75f}, 90.0f);
    timeline.Seek(1.5f); // the shorter runs stand at their ends
    ExpectPose(timeline.PoseOf(0), {12, 2, 6}, 40.0f);
    ExpectPose(timeline.PoseOf(1), {2, 0, 0}, 0.0f);
    ExpectPose(timeline.PoseOf(2), {0, 0, 25}, 90.0f);

    std::vector<std::vector<GhostMovementFrame>> tooMany(ReplayTimeline::MaxRuns + 3, SampleRun());
    EXPECT_EQ(ReplayTimeline(std::move(tooMany)).RunCount(), ReplayTimeline::MaxRuns);
}
