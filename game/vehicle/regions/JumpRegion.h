#pragma once

#include "game/vehicle/regions/ChainRegion.h"

namespace Regions
{
// A link of a jump chain; the end link awards the jump.
class JumpRegion final : public ChainRegion
{
public:
    JumpRegion() = default;
    JumpRegion(bool isEnd, JumpRegion* previousJumpRegion, float activeDuration)
        : ChainRegion(isEnd, previousJumpRegion, activeDuration)
    {
    }

    JumpRegion* PreviousJumpRegion() const { return static_cast<JumpRegion*>(Previous()); }
};
} // namespace Regions
