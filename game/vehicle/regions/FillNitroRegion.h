#pragma once

#include "game/vehicle/regions/BaseRegion.h"
#include "runtime/core/Event.h"

namespace Regions
{
// A nitro bottle. The scene hangs on `_onEntered`, e.g. to hide the bottle once it is taken.
class FillNitroRegion : public BaseRegion
{
public:
    void Enter(IRegionAffectable& affectable) override;

    Runtime::Event<>& OnEntered() { return _onEntered; }

private:
    Runtime::Event<> _onEntered;
};
} // namespace Regions
