/*
 * Drives work forward step by step until a condition holds or the time runs out.
 */
#include "tests/support/PumpUntil.h"

#include <thread>

namespace TestSupport
{
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, double seconds,
               std::chrono::microseconds pause)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is asked before the deadline, so one that already holds succeeds even with 0
    // seconds.
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}
} // namespace TestSupport
