/*
 * Checks the lookup that turns a list of recorded frames and an elapsed time into a ghost's pose.
 * The caller owns the frame index and passes it by reference; a call moves it forward by at most
 * one segment, then interpolates with a clamped t. From index n-2 on, the pose stands on the last
 * frame. The tests use single times, a steady 60 calls a second, and a stall.
 */
#include "game/ghosts/GhostCarController.h"

#include "runtime/math/Quaternion.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Frames 0.25 s apart moving 1 m along X each, turning 10 degrees about Y each.
std::vector<GhostMovementFrame> Frames(int count)
{
    std::vector<GhostMovementFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({0.25f * static_cast<float>(i),
                          {static_cast<float>(i), 0.0f, 0.0f},
                          {0.0f, 10.0f * static_cast<float>(i), 0.0f}});
    return frames;
}

float Yaw(const Runtime::Quaternion& rotation)
{
    return rotation.EulerAngles().y;
}
} // namespace

TEST(GhostCarControllerTest, InterpolatesBetweenFramesAndParksAtTheEnd)
{
    struct Case
    {
        const char* Name;
        int FrameCount;
        int StartFrame;
        float Elapsed;
        int ExpectedFrame;
        float ExpectedX;
        float ExpectedYaw;
    };
    // Frame i lies at 0.25 * i seconds and x = i. From index 2, 0.5625 s gives t = (0.5625 - 0.5)
    // / 0.25 = 0.25, so x = 2.25. From index 0, 0.9 s moves the index to 1, where t = 2.6 is
    // clamped to 1 and x = 2. Index 6 of eight frames would interpolate to 6.4 at 1.6 s, but n-2
    // parks at 7.
    const Case cases[] = {
        {"first frame at the start", 8, 0, 0.0f, 0, 0.0f, 0.0f},
        {"halfway through the first segment", 8, 0, 0.125f, 0, 0.5f, 5.0f},
        {"reaching the next frame advances", 8, 0, 0.25f, 1, 1.0f, 10.0f},
        {"a quarter into the third segment", 8, 2, 0.5625f, 2, 2.25f, 22.5f},
        {"past the segment, t is clamped after one step", 8, 0, 0.9f, 1, 2.0f, 20.0f},
        {"index n-2 parks at the last frame", 8, 6, 1.6f, 6, 7.0f, 70.0f},
        {"two frames are parked from the start", 2, 0, 0.0f, 0, 1.0f, 10.0f},
        {"one frame is parked on it", 1, 0, 5.0f, 0, 0.0f, 0.0f},
        {"three frames interpolate", 3, 0, 0.125f, 0, 0.5f, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto frames = Frames(c.FrameCount);
        int frame = c.StartFrame;
        const GhostCarController::Pose pose = GhostCarController::Evaluate(frames, frame, c.Elapsed);
        EXPECT_EQ(frame, c.ExpectedFrame);
        EXPECT_NEAR(pose.Position.x, c.ExpectedX, 1e-4f);
        EXPECT_NEAR(Yaw(pose.Rotation), c.ExpectedYaw, 0.05f);
    }
}

TEST(GhostCarControllerTest, SixtyFramesASecondMoveSmoothlyWithoutJumps)
{
    const auto frames = Frames(41); // ten seconds of recording
    int frame = 0;
    float lastX = 0.0f;
    float previousX = 0.0f;
    for (int step = 1; step <= 600; ++step)
    {
        const float elapsed = static_cast<float>(step) / 60.0f;
        const GhostCarController::Pose pose = GhostCarController::Evaluate(frames, frame, elapsed);
        // Kept before the skip below, so the final check sees the parked position.
        lastX = pose.Position.x;
        // Index 39 is n-2 for 41 frames. It is reached at 9.75 s, where x goes from about 39 to 40
        // at once, so the per-step limits stop applying there.
        if (frame >= 39) // from the last segment on, it stands on the last frame
            continue;
        // 4 m/s along X: 1/15 m per rendered frame, never more, never backwards.
        const float moved = pose.Position.x - previousX;
        ASSERT_GE(moved, -1e-4f) << "frame " << step;
        ASSERT_LE(moved, 4.0f / 60.0f + 1e-3f) << "frame " << step;
        ASSERT_NEAR(pose.Position.x, 4.0f * elapsed, 1e-3f) << "frame " << step;
        previousX = pose.Position.x;
    }
    EXPECT_EQ(frame, 39);
    EXPECT_FLOAT_EQ(lastX, 40.0f);
}

TEST(GhostCarControllerTest, AfterAStallItCatchesUpOneSegmentPerFrame)
{
    const auto frames = Frames(41);
    int frame = 0;
    GhostCarController::Evaluate(frames, frame, 0.5f); // steady so far
    ASSERT_EQ(frame, 1);
    GhostCarController::Evaluate(frames, frame, 0.5f + 1.0f / 60.0f);
    ASSERT_EQ(frame, 2);
    // One second without a rendered frame: the ghost is four segments behind.
    float elapsed = 1.5f + 1.0f / 60.0f;
    std::vector<int> seen;
    for (int step = 0; step < 8; ++step, elapsed += 1.0f / 60.0f)
    {
        GhostCarController::Pose pose = GhostCarController::Evaluate(frames, frame, elapsed);
        seen.push_back(frame);
        // Still behind, it shows the end of its segment; caught up, it interpolates again.
        const float expected = frame < 6 ? static_cast<float>(frame + 1) : 4.0f * elapsed;
        EXPECT_NEAR(pose.Position.x, expected, 1e-3f) << "step " << step;
    }
    // The first time, about 1.517 s, belongs to index 6 (1.5 to 1.75 s), so starting from 2 it
    // takes four calls to get there.
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 6, 6, 6, 6}));
}
