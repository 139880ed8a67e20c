#pragma once

#include "game/race/CheckPointTrigger.h"
#include "game/vehicle/regions/FillNitroRegion.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

// A bottle on the track: taken, it hides and its region stops counting; when a car crosses the start
// line it is back for the next lap.
class NitroBottle : public Runtime::Component
{
public:
    NitroBottle(Regions::FillNitroRegion& region, Runtime::GameObject& visual, CheckPointTrigger* startLine)
        : _region(region), _visual(visual), _startLine(startLine)
    {
    }

    void Awake() override;
    void OnDestroy() override;

    bool IsAvailable() const { return _available; }

private:
    void Take();
    void Restore();

    Runtime::Ref<Regions::FillNitroRegion> _region;
    Runtime::Ref<Runtime::GameObject> _visual;
    Runtime::Ref<CheckPointTrigger> _startLine;
    bool _available = true;
    Runtime::ScopedSubscription _entered;
    Runtime::ScopedSubscription _lap;
};
