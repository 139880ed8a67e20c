#pragma once

#include <cstdint>

namespace Runtime
{

class Engine;
namespace detail
{
struct Clock;
}

// Game clock of the current engine, advanced by it once per frame and once per fixed step. During FixedUpdate
// (and the physics step) Seconds() and DeltaTime() read the fixed clock, as game code expects.
class Time
{
public:
    static float Seconds() { return static_cast<float>(SecondsAsDouble()); }
    static double SecondsAsDouble();
    static float DeltaTime() { return static_cast<float>(DeltaTimeAsDouble()); }
    static double DeltaTimeAsDouble();
    static float UnscaledTime() { return static_cast<float>(UnscaledTimeAsDouble()); }
    static double UnscaledTimeAsDouble();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative scales are refused (clamped to 0).
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedTime() { return static_cast<float>(FixedTimeAsDouble()); }
    static double FixedTimeAsDouble();
    static float FixedUnscaledTime();
    // Frames begun so far; the first frame is frame 1.
    static int64_t FrameCount();
    // Wall-clock seconds since the process started (not affected by headless frame time).
    static double RealtimeSinceStartup();
    static bool InFixedTimeStep();

private:
    friend class Engine;
    static void Reset();
    static detail::Clock Save();
    static void Restore(const detail::Clock& clock);
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
};

} // namespace Runtime
