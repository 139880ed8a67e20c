/*
 * Keeps a collider's region as a Component reference; SetRegion is its only writer and takes a
 * BaseRegion, which keeps the downcast in Region valid.
 */
#include "game/vehicle/regions/RegionReference.h"

#include "game/vehicle/regions/BaseRegion.h"

namespace Regions
{
BaseRegion* RegionReference::Region() const
{
    return static_cast<BaseRegion*>(_region.Get());
}

void RegionReference::SetRegion(BaseRegion* region)
{
    _region = Runtime::Ref<Runtime::Component>(region);
}
} // namespace Regions
