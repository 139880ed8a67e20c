#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"
#include "game/vehicle/regions/MultiplySpeedRegion.h"

#include <string>

namespace Regions
{
// Adds the strip's Multiply to the car's speed multipliers while the car is inside.
class MultiplySpeedRegionBehaviour : public BaseRegionBehaviourOf<MultiplySpeedRegion>
{
public:
    void Enter(IRegionAffectable& affectable) override;
    void Exit(IRegionAffectable& affectable) override;
    void SetRegion(BaseRegion& region) override;

    // "Region_{instance id}": overlapping strips add separate entries.
    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

// The race's speed strip: adds +1 (or −1 for a negative Multiply) and keeps it 3 s after the car
// leaves, the timer running on the car so the strip going away cannot strand it. "Regionith" is
// the design's spelling of the name; keep it.
class MultiplySpeedRegionithDurationBehaviour : public BaseRegionBehaviourOf<MultiplySpeedRegion>
{
public:
    static constexpr float RemoveDelay = 3.0f;

    void Enter(IRegionAffectable& affectable) override;
    void Exit(IRegionAffectable& affectable) override;
    void SetRegion(BaseRegion& region) override;

    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

// The id a region's behaviours use for its entries in the car's maps.
std::string RegionId(const BaseRegion& region);
} // namespace Regions
