#pragma once

#include "game/vehicle/regions/MeasureSpeedRegion.h"
#include "runtime/core/Event.h"

namespace Regions
{
// A speed trap that also tells the scene (a camera flash, say) when a car passes at `_requiredSpeed`
// (m/s) or faster.
class SimpleActionMeasureSpeedRegion : public MeasureSpeedRegion
{
public:
    SimpleActionMeasureSpeedRegion() = default;
    SimpleActionMeasureSpeedRegion(float minimalMeasuredSpeed, float requiredSpeed)
        : MeasureSpeedRegion(minimalMeasuredSpeed), _requiredSpeed(requiredSpeed)
    {
    }

    void Enter(IRegionAffectable& affectable) override;
    std::type_index DirectBaseType() const override { return typeid(MeasureSpeedRegion); }

    float RequiredSpeed() const { return _requiredSpeed; }
    Runtime::Event<> OnRequiredSpeedDetected;

private:
    float _requiredSpeed = 0.0f;
};
} // namespace Regions
