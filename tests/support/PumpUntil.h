#pragma once

#include <chrono>
#include <functional>

namespace TestSupport
{
// Runs `step` (a pump of an HTTP client, an engine frame) with `pause` between steps until `done`
// holds or `seconds` have passed, the way the game moves work along once a frame. Returns done().
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, double seconds = 10.0,
               std::chrono::microseconds pause = std::chrono::milliseconds(1));
} // namespace TestSupport
