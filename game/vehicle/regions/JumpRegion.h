#pragma once

#include "game/vehicle/regions/BaseRegion.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

namespace Regions
{
// A link of a jump chain. Entered while its predecessor is activated (or without one), it stays
// activated for `_activeDuration`; the end link awards the jump.
class JumpRegion : public BaseRegion
{
public:
    JumpRegion() = default;
    JumpRegion(bool isEnd, JumpRegion* previousJumpRegion, float activeDuration)
        : _isEnd(isEnd), _previousJumpRegion(previousJumpRegion), _activeDuration(activeDuration)
    {
    }

    void Enter(IRegionAffectable& affectable) override;

    bool IsEnd() const { return _isEnd; }
    JumpRegion* PreviousJumpRegion() const { return static_cast<JumpRegion*>(_previousJumpRegion.Get()); }
    float ActiveDuration() const { return _activeDuration; }
    bool IsActivated = false;

private:
    Runtime::Routine Activation(float duration);

    bool _isEnd = false;
    // Held as its base: the class is not complete here.
    Runtime::Ref<BaseRegion> _previousJumpRegion;
    float _activeDuration = 1.0f;
};
} // namespace Regions
