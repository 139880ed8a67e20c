#include "game/interface/SplitTimes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using SplitTimes::Gate;

namespace
{
// A straight road along +Z with gates at z = 0 (the line), 100 and 200, 20 m wide.
const std::array<Gate, 3> Gates{{
    {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 10.0f},
    {{0, 0, 100}, {0, 0, 1}, {1, 0, 0}, 10.0f},
    {{0, 0, 200}, {0, 0, 1}, {1, 0, 0}, 10.0f},
}};

std::string Format(float gap)
{
    std::array<char, 32> buffer{};
    const size_t length = SplitTimes::FormatGap(gap, buffer);
    return {buffer.data(), length};
}
} // namespace

TEST(SplitTimes, APassIsInterpolatedWithinTheSegmentAndOnlyFromBehindWithinTheGate)
{
    const Gate& gate = Gates[1];
    // 90 → 110 over 1 s: the plane is half way.
    EXPECT_FLOAT_EQ(*SplitTimes::Crossing(gate, {0, 0, 90}, 4.0f, {0, 0, 110}, 5.0f), 4.5f);
    // Landing exactly on the plane counts; starting on it does not (it was counted before).
    EXPECT_FLOAT_EQ(*SplitTimes::Crossing(gate, {0, 0, 80}, 1.0f, {0, 0, 100}, 2.0f), 2.0f);
    EXPECT_FALSE(SplitTimes::Crossing(gate, {0, 0, 100}, 1.0f, {0, 0, 120}, 2.0f));
    EXPECT_FALSE(SplitTimes::Crossing(gate, {0, 0, 110}, 1.0f, {0, 0, 90}, 2.0f)) << "driving backwards";
    EXPECT_FALSE(SplitTimes::Crossing(gate, {0, 0, 80}, 1.0f, {0, 0, 95}, 2.0f)) << "still short";
    EXPECT_FALSE(SplitTimes::Crossing(gate, {15, 0, 90}, 1.0f, {15, 0, 110}, 2.0f)) << "beside the gate";
}

TEST(SplitTimes, ARecordedRunPassesTheGatesInRaceOrderLapAfterLap)
{
    // Two laps of a "loop" that jumps back behind the line after each lap, 10 m per 0.25 s.
    std::vector<GhostMovementFrame> frames;
    float t = 0.0f;
    for (int lap = 0; lap < 2; ++lap)
        for (float z = -5.0f; z <= 295.0f; z += 10.0f, t += 0.25f)
            frames.push_back({t, {0, 0, z}, {}});
    frames.push_back({t, {0, 0, -5}, {}}); // behind the line once more, to finish lap 2
    frames.push_back({t + 0.25f, {0, 0, 5}, {}});
    const std::vector<float> passes = SplitTimes::OfRun(frames, Gates, 2);
    // start, 100, 200, line (lap 1), 100, 200, line (lap 2)
    ASSERT_EQ(passes.size(), 7u);
    EXPECT_NEAR(passes[0], 0.125f, 1e-4f);
    EXPECT_NEAR(passes[1], 2.625f, 1e-4f);
    EXPECT_NEAR(passes[2], 5.125f, 1e-4f);
    EXPECT_NEAR(passes[3], 7.875f, 1e-4f) << "the line again, after the jump back";
    EXPECT_LT(passes[3], passes[4]);

    // A run that stops early has fewer passes; one lap asked gives 1 + gates.
    EXPECT_EQ(SplitTimes::OfRun(std::span(frames).first(15), Gates, 2).size(), 2u);
    EXPECT_EQ(SplitTimes::OfRun(frames, Gates, 1).size(), 4u);
    EXPECT_TRUE(SplitTimes::OfRun(frames, {}, 2).empty());
}

TEST(SplitTimes, GapsAreTheRunMinusTheReferenceAndMissingWhereEitherLacksThePass)
{
    const std::vector<float> run{0.1f, 10.0f, 20.5f};
    const std::vector<float> reference{0.1f, 10.352f, 20.0f};
    EXPECT_NEAR(*SplitTimes::Gap(run, reference, 1), -0.352f, 1e-5f);
    EXPECT_NEAR(*SplitTimes::Gap(run, reference, 2), 0.5f, 1e-5f);
    EXPECT_FALSE(SplitTimes::Gap(run, std::span(reference).first(2), 2)) << "the reference stopped short";
    EXPECT_FALSE(SplitTimes::Gap(run, reference, 3));
}

TEST(SplitTimes, SignsAndTextsOfGaps)
{
    struct Case
    {
        float Gap;
        SplitTimes::Sign Sign;
        const char* Text;
    };
    const Case cases[] = {
        {-0.352f, SplitTimes::Sign::Ahead,
         "\xE2\x88\x92"
         "0.352"},
        {0.352f, SplitTimes::Sign::Behind, "+0.352"},
        {0.0f, SplitTimes::Sign::Equal,
         "\xC2\xB1"
         "0.000"},
        {0.0004f, SplitTimes::Sign::Equal,
         "\xC2\xB1"
         "0.000"}, // rounds to level
        {-0.0006f, SplitTimes::Sign::Ahead,
         "\xE2\x88\x92"
         "0.001"},
        {12.5f, SplitTimes::Sign::Behind, "+12.500"},
        {-62.5f, SplitTimes::Sign::Ahead,
         "\xE2\x88\x92"
         "1:02.500"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SplitTimes::SignOf(c.Gap), c.Sign) << c.Gap;
        EXPECT_EQ(Format(c.Gap), c.Text) << c.Gap;
    }
    std::array<char, 4> small{};
    EXPECT_EQ(SplitTimes::FormatGap(0.352f, small), 3u) << "cut to the buffer";
}

TEST(SplitTimes, PassesAreNamedByCheckpointWithinTheLapAndTheLineByLap)
{
    // Three gates: the line and two checkpoints.
    struct Case
    {
        size_t Index;
        bool IsLap;
        int Number;
    };
    const Case cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2},
                          {3, true, 1},  {4, false, 1}, {6, true, 2}};
    for (const Case& c : cases)
    {
        const SplitTimes::Label label = SplitTimes::LabelOf(c.Index, 3);
        EXPECT_EQ(label.IsLap, c.IsLap) << c.Index;
        EXPECT_EQ(label.Number, c.Number) << c.Index;
    }
}
