#include "game/vehicle/regions/ChainRegion.h"

namespace Regions
{
void ChainRegion::Enter(IRegionAffectable& affectable)
{
    BaseRegion::Enter(affectable);
    const ChainRegion* previous = Previous();
    if (!previous || previous->IsActivated)
        StartRoutine(Activation(_activeDuration));
}

bool ChainRegion::EndReached() const
{
    const ChainRegion* previous = Previous();
    return _isEnd && (!previous || previous->IsActivated);
}

// Each entry has its own timer; the first to run out clears the flag.
Runtime::Routine ChainRegion::Activation(float duration)
{
    IsActivated = true;
    Runtime::Wait active(duration);
    co_await active;
    IsActivated = false;
}
} // namespace Regions
