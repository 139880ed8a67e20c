#pragma once

namespace Hollowpine::Core::Tween2
{

// Odd values rest; even ones act once and move on.
enum class TweenState
{
    Stop = 0,
    Stopped = 1,
    Start = 2,
    Started = 3,
    Run = 4,
    Running = 5,
    Wait = 6,
    Waiting = 7,
    None = 8,
};

} // namespace Hollowpine::Core::Tween2
