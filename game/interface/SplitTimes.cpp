/*
 * Derives pass times from positions and compares and formats them. Crossing tests one movement
 * segment against one gate, and OfRun chains it over a recorded run, moving to the next gate only
 * after a pass. Indices therefore mean the same gate and lap in any two runs over the same gates,
 * which Gap and LabelOf rely on.
 */
#include "game/interface/SplitTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace SplitTimes
{
std::optional<float> Crossing(const Gate& gate, Runtime::Vector3 a, float ta, Runtime::Vector3 b, float tb)
{
    const float da = Runtime::Vector3::Dot(a - gate.Point, gate.Forward);
    const float db = Runtime::Vector3::Dot(b - gate.Point, gate.Forward);
    // A point on the plane counts as past, so a segment that starts there cannot pass again. The
    // test also keeps the divisor below from being zero.
    if (!(da < 0.0f && db >= 0.0f))
        return std::nullopt;
    // Fraction of the segment before the plane: da = -2 and db = 6 give 0.25, so times 10.00 and
    // 10.02 yield 10.005.
    const float s = da / (da - db);
    const Runtime::Vector3 at = a + (b - a) * s;
    if (std::fabs(Runtime::Vector3::Dot(at - gate.Point, gate.Right)) > gate.HalfWidth)
        return std::nullopt;
    return ta + (tb - ta) * s;
}

std::vector<float> OfRun(std::span<const GhostMovementFrame> frames, std::span<const Gate> gates, int laps)
{
    std::vector<float> passes;
    if (gates.empty() || laps <= 0)
        return passes;
    const size_t total = 1 + static_cast<size_t>(laps) * gates.size();
    passes.reserve(total);
    for (size_t i = 1; i < frames.size() && passes.size() < total; ++i)
    {
        const GhostMovementFrame& a = frames[i - 1];
        const GhostMovementFrame& b = frames[i];
        // Only the next expected gate is tested, so gates touched out of order don't count. With 3
        // gates, pass 3 wraps back to gate 0, the line that ends lap 1.
        if (std::optional<float> t =
                Crossing(gates[passes.size() % gates.size()], a.Position, a.Time, b.Position, b.Time))
            passes.push_back(*t);
    }
    return passes;
}

std::optional<float> Gap(std::span<const float> run, std::span<const float> reference, size_t index)
{
    if (index >= run.size() || index >= reference.size())
        return std::nullopt;
    return run[index] - reference[index];
}

Label LabelOf(size_t index, size_t gateCount)
{
    if (index == 0 || gateCount == 0)
        return {};
    // With 3 gates, index 5 gives inLap 1 and lap 2: "Checkpoint 2". Index 6 gives inLap 2, the
    // line: "Lap 2".
    const size_t inLap = (index - 1) % gateCount; // 0 … gateCount − 1; the last is the line
    const int lap = static_cast<int>((index - 1) / gateCount) + 1;
    if (inLap == gateCount - 1)
        return {true, lap};
    return {false, static_cast<int>(inLap) + 1};
}

Sign SignOf(float gap)
{
    const long milliseconds = std::lround(gap * 1000.0f);
    return milliseconds < 0 ? Sign::Ahead : milliseconds > 0 ? Sign::Behind : Sign::Equal;
}

size_t FormatGap(float gap, std::span<char> out)
{
    if (out.empty())
        return 0;
    const char* sign = "\xC2\xB1"; // ±
    if (const Sign s = SignOf(gap); s == Sign::Ahead)
        sign = "\xE2\x88\x92"; // − (U+2212)
    else if (s == Sign::Behind)
        sign = "+";
    // 62.5 s becomes 62500 ms: 1 minute and 2500 ms left, written "+1:02.500".
    const long total = std::labs(std::lround(gap * 1000.0f));
    const long minutes = total / 60000;
    const long rest = total % 60000;
    const int written =
        minutes > 0 ? std::snprintf(out.data(), out.size(), "%s%ld:%02ld.%03ld", sign, minutes, rest / 1000,
                                    rest % 1000)
                    : std::snprintf(out.data(), out.size(), "%s%ld.%03ld", sign, rest / 1000, rest % 1000);
    if (written < 0)
        return 0;
    // snprintf returns the length the full text would need, so a cut text is reported at what fits
    // before the NUL.
    return std::min(static_cast<size_t>(written), out.size() - 1);
}
} // namespace SplitTimes
