#pragma once

#include "runtime/core/Time.h"

#include <cstdint>

// A restartable wait in game time, read once per frame by a routine that keeps running: restarting
// it allocates nothing, where a new routine per wait would. It falls due as `co_await Wait(seconds)`
// would resume: on a later frame, once the scaled clock has reached the end.
class GameTimeDeadline
{
public:
    void Start(float seconds)
    {
        _until = Runtime::Time::SecondsAsDouble() + static_cast<double>(seconds);
        _frame = Runtime::Time::FrameCount();
        _armed = true;
    }
    void Stop() { _armed = false; }
    bool IsArmed() const { return _armed; }
    bool IsDue() const
    {
        return _armed && Runtime::Time::FrameCount() > _frame &&
               Runtime::Time::SecondsAsDouble() + Epsilon >= _until;
    }

private:
    static constexpr double Epsilon = 1e-7;
    double _until = 0.0;
    int64_t _frame = 0;
    bool _armed = false;
};
