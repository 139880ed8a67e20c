#pragma once

#include "game/vehicle/regions/BaseRegion.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

namespace Regions
{
// A link of a chain of regions. Entered while its predecessor is activated (or without one), it stays
// activated for `_activeDuration`; reaching the end link in time is what the chain's behaviour awards.
class ChainRegion : public BaseRegion
{
public:
    void Enter(IRegionAffectable& affectable) override;

    bool IsEnd() const { return _isEnd; }
    ChainRegion* Previous() const { return static_cast<ChainRegion*>(_previous.Get()); }
    float ActiveDuration() const { return _activeDuration; }
    // The end link entered while its predecessor (if any) is still activated.
    bool EndReached() const;
    bool IsActivated = false;

protected:
    ChainRegion() = default;
    ChainRegion(bool isEnd, ChainRegion* previous, float activeDuration)
        : _isEnd(isEnd), _previous(previous), _activeDuration(activeDuration)
    {
    }

private:
    Runtime::Routine Activation(float duration);

    bool _isEnd = false;
    // Held as its base: the class is not complete here.
    Runtime::Ref<BaseRegion> _previous;
    float _activeDuration = 1.0f;
};
} // namespace Regions
