#include "game/vehicle/regions/JumpRegion.h"

namespace Regions
{
void JumpRegion::Enter(IRegionAffectable& affectable)
{
    BaseRegion::Enter(affectable);
    const JumpRegion* previous = PreviousJumpRegion();
    if (!previous || previous->IsActivated)
        StartRoutine(Activation(_activeDuration));
}

// Each entry has its own timer; the first to run out clears the flag.
Runtime::Routine JumpRegion::Activation(float duration)
{
    IsActivated = true;
    Runtime::Wait active(duration);
    co_await active;
    IsActivated = false;
}
} // namespace Regions
