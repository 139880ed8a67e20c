#include "game/vehicle/regions/TurnApexRegion.h"

namespace Regions
{
void TurnApexRegion::Enter(IRegionAffectable& affectable)
{
    BaseRegion::Enter(affectable);
    const TurnApexRegion* previous = PreviousTurnApexRegion();
    if (!previous || previous->IsActivated)
        StartRoutine(Activation(_activeDuration));
}

// Each entry has its own timer; the first to run out clears the flag.
Runtime::Routine TurnApexRegion::Activation(float duration)
{
    IsActivated = true;
    Runtime::Wait active(duration);
    co_await active;
    IsActivated = false;
}
} // namespace Regions
