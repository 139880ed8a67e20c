#pragma once

#include "game/ghosts/format/GhostMovementFrame.h"
#include "runtime/math/Vector3.h"

#include <optional>
#include <span>
#include <vector>

// Split times: when a run passes each checkpoint, in seconds since the race started (the time base
// of ghost frames). A checkpoint is passed when the recorded car point goes from behind its plane to
// on or past it within the gate's half width; the same test is used for the live car and for a
// recorded run, so the two compare like for like.
namespace SplitTimes
{
struct Gate
{
    Runtime::Vector3 Point;   // on the plane
    Runtime::Vector3 Forward; // unit normal, the driving direction
    Runtime::Vector3 Right;   // unit, across the road
    float HalfWidth = 0.0f;
};

// The moment the segment a → b (times ta, tb) passes the gate, linearly interpolated; none when it
// does not pass (still behind, already past at a, or outside the gate's width).
std::optional<float> Crossing(const Gate& gate, Runtime::Vector3 a, float ta, Runtime::Vector3 b, float tb);

// The passes of a recorded run in race order: gates[0] (the start line) first, then every gate in
// turn, `laps` times round. At most 1 + laps × gates passes; fewer when the run stops early.
std::vector<float> OfRun(std::span<const GhostMovementFrame> frames, std::span<const Gate> gates, int laps);

// Split `index` of a run against a reference: negative when ahead. None when either lacks it.
std::optional<float> Gap(std::span<const float> run, std::span<const float> reference, size_t index);

// What a pass is called in the results: "Checkpoint 2", or "Lap 1" for a pass of the line.
// index 0 is the start and has no name.
struct Label
{
    bool IsLap = false;
    int Number = 0; // 1-based checkpoint within its lap, or the lap
};
Label LabelOf(size_t index, size_t gateCount);

enum class Sign
{
    Ahead,
    Equal,
    Behind
};
// Equal when the gap rounds to 0.000.
Sign SignOf(float gap);

// "−0.352" (U+2212) when ahead, "+0.352" when behind, "±0.000" when equal; minutes as in the
// timer above a minute ("+1:02.500"). Written into out (NUL-terminated); returns the length.
size_t FormatGap(float gap, std::span<char> out);
} // namespace SplitTimes
