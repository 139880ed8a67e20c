/*
 * Keeps one file-wide clock that the engine moves forward through BeginFrame, BeginFixedStep and
 * EndFixedStep, and answers time queries from it. Between the last two calls, plain time and delta
 * reads switch to the fixed clock. Save and Restore copy the whole clock, so an engine's state can
 * be put aside and brought back later.
 */
#include "runtime/core/Time.h"

#include "runtime/core/detail/Clock.h"

#include <algorithm>
#include <chrono>

namespace Runtime
{

namespace
{
detail::Clock g_clock;
const auto g_processStart = std::chrono::steady_clock::now();
} // namespace

double Time::SecondsAsDouble()
{
    return g_clock.InFixed ? FixedTimeAsDouble() : g_clock.Seconds;
}

double Time::DeltaTimeAsDouble()
{
    return g_clock.InFixed ? g_clock.FixedDelta : g_clock.Delta;
}

double Time::UnscaledTimeAsDouble()
{
    return g_clock.Unscaled;
}

float Time::UnscaledDeltaTime()
{
    return static_cast<float>(g_clock.UnscaledDelta);
}

float Time::TimeScale()
{
    return static_cast<float>(g_clock.Scale);
}

void Time::SetTimeScale(float scale)
{
    // With 0.0 as the first argument, std::max also turns a NaN scale into 0.
    g_clock.Scale = std::max(0.0, static_cast<double>(scale));
}

float Time::FixedDeltaTime()
{
    return static_cast<float>(g_clock.FixedDelta);
}

void Time::SetFixedDeltaTime(float seconds)
{
    // A step below 0.1 ms would stall the frame with catch-up steps.
    g_clock.FixedBase = FixedTimeAsDouble();
    // The base now holds the time run so far, so the count restarts: 10 steps of 0.02 leave a base
    // of 0.2, and one step of 0.05 then reads 0.25.
    g_clock.FixedSteps = 0;
    g_clock.FixedDelta = std::max(0.0001, static_cast<double>(seconds));
}

double Time::FixedTimeAsDouble()
{
    // Counted in whole steps so the fixed clock never drifts.
    return g_clock.FixedBase + static_cast<double>(g_clock.FixedSteps) * g_clock.FixedDelta;
}

float Time::FixedUnscaledTime()
{
    return static_cast<float>(g_clock.FixedUnscaled);
}

int64_t Time::FrameCount()
{
    return g_clock.Frames;
}

double Time::RealtimeSinceStartup()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

bool Time::InFixedTimeStep()
{
    return g_clock.InFixed;
}

void Time::Reset()
{
    g_clock = detail::Clock{};
}

detail::Clock Time::Save()
{
    return g_clock;
}

void Time::Restore(const detail::Clock& clock)
{
    g_clock = clock;
}

void Time::BeginFrame(double unscaledDelta)
{
    g_clock.Frames += 1;
    g_clock.UnscaledDelta = unscaledDelta;
    g_clock.Unscaled += unscaledDelta;
    // Uses the scale as it stands now, so a later change shows next frame; at scale 0.5, 0.02 real
    // seconds add 0.01.
    g_clock.Delta = unscaledDelta * g_clock.Scale;
    g_clock.Seconds += g_clock.Delta;
}

void Time::BeginFixedStep()
{
    g_clock.FixedSteps += 1;
    g_clock.FixedUnscaled = g_clock.Unscaled;
    g_clock.InFixed = true;
}

void Time::EndFixedStep()
{
    g_clock.InFixed = false;
}

} // namespace Runtime
