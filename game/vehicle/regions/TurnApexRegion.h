#pragma once

#include "game/vehicle/regions/BaseRegion.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

namespace Regions
{
// A link of a turn-apex chain. Entered while its predecessor is activated (or without one), it stays
// activated for `_activeDuration`; the end link awards the apex.
class TurnApexRegion : public BaseRegion
{
public:
    TurnApexRegion() = default;
    TurnApexRegion(bool isEnd, TurnApexRegion* previousTurnApexRegion, float activeDuration)
        : _isEnd(isEnd), _previousTurnApexRegion(previousTurnApexRegion), _activeDuration(activeDuration)
    {
    }

    void Enter(IRegionAffectable& affectable) override;

    bool IsEnd() const { return _isEnd; }
    TurnApexRegion* PreviousTurnApexRegion() const
    {
        return static_cast<TurnApexRegion*>(_previousTurnApexRegion.Get());
    }
    float ActiveDuration() const { return _activeDuration; }
    bool IsActivated = false;

private:
    Runtime::Routine Activation(float duration);

    bool _isEnd = false;
    // Held as its base: the class is not complete here.
    Runtime::Ref<BaseRegion> _previousTurnApexRegion;
    float _activeDuration = 1.0f;
};
} // namespace Regions
