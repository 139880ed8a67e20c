#pragma once

#include <cstdint>

namespace Runtime::detail
{

// What Time reads. The current engine's clock is the live one; an engine that is not current keeps
// its own copy until it becomes current again.
struct Clock
{
    double Seconds = 0.0;
    double Delta = 0.0;
    double Unscaled = 0.0;
    double UnscaledDelta = 0.0;
    double Scale = 1.0;
    double FixedDelta = 0.02;
    double FixedBase = 0.0;
    int64_t FixedSteps = 0;
    double FixedUnscaled = 0.0;
    int64_t Frames = 0;
    bool InFixed = false;
};

} // namespace Runtime::detail
