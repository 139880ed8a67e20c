#pragma once

#include "game/vehicle/regions/ChainRegion.h"

namespace Regions
{
// A link of a turn-apex chain; the end link awards the apex.
class TurnApexRegion final : public ChainRegion
{
public:
    TurnApexRegion() = default;
    TurnApexRegion(bool isEnd, TurnApexRegion* previousTurnApexRegion, float activeDuration)
        : ChainRegion(isEnd, previousTurnApexRegion, activeDuration)
    {
    }

    TurnApexRegion* PreviousTurnApexRegion() const { return static_cast<TurnApexRegion*>(Previous()); }
};
} // namespace Regions
