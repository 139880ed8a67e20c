#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/regions/IRegionAffectable.h"
#include "game/vehicle/regions/RegionDetector.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace Regions
{
// The car's side of the track regions: passes the detector's enters and exits to the regions, which
// act on this car. A car with this module also carries CarNitroModule and CarSpeedModule.
class RegionModule : public BaseModule, public IRegionAffectable
{
public:
    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

    ::ModulesController* ModulesController() const override { return Controller(); }

    // Editor value, set by the car template.
    void SetRegionDetector(RegionDetector& detector) { _regionDetector = detector; }

private:
    Runtime::Ref<RegionDetector> _regionDetector;
    Runtime::ScopedSubscription _entered;
    Runtime::ScopedSubscription _exited;
};
} // namespace Regions
