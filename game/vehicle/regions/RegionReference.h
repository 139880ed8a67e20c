#pragma once

#include "game/vehicle/regions/IRegionReference.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace Regions
{
// On every collider of a region.
class RegionReference : public Runtime::Component, public IRegionReference
{
public:
    BaseRegion* Region() const override;
    void SetRegion(BaseRegion* region) override;

private:
    Runtime::Ref<Runtime::Component> _region;
};
} // namespace Regions
