/*
 * Forwards the detector's enter and exit events to the touched region, passing itself as the
 * affected car, for as long as the two scoped subscriptions are held.
 */
#include "game/vehicle/regions/RegionModule.h"

#include "game/vehicle/regions/BaseRegion.h"

namespace Regions
{
void RegionModule::Initialize()
{
    // Drops earlier subscriptions, so initializing twice does not deliver events twice.
    Deinitialize();
    RegionDetector* detector = _regionDetector.Get();
    if (!detector)
        return;
    _entered = detector->OnRegionEnter.SubscribeScoped([this](BaseRegion& region) { region.Enter(*this); });
    _exited = detector->OnRegionExit.SubscribeScoped([this](BaseRegion& region) { region.Exit(*this); });
}

void RegionModule::Deinitialize()
{
    _entered.Reset();
    _exited.Reset();
}
} // namespace Regions
