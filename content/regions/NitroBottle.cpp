/*
 * Keeps a bottle's visual and its nitro region in step through two event subscriptions, one for
 * taking the bottle and one for bringing it back.
 */
#include "content/regions/NitroBottle.h"

void NitroBottle::Awake()
{
    if (Regions::FillNitroRegion* region = _region.Get())
        _entered = region->OnEntered().SubscribeScoped([this] { Take(); });
    // Without a start line nothing calls Restore, so a taken bottle stays away.
    if (CheckPointTrigger* line = _startLine.Get())
        _lap = line->OnTriggerEnterEvent.SubscribeScoped([this](CheckPointTrigger&, Runtime::Collider&)
                                                         { Restore(); });
}

void NitroBottle::OnDestroy()
{
    _entered.Reset();
    _lap.Reset();
}

void NitroBottle::Take()
{
    _available = false;
    if (Runtime::GameObject* visual = _visual.Get())
        visual->SetActive(false);
    if (Regions::FillNitroRegion* region = _region.Get())
        region->Deactivate();
}

void NitroBottle::Restore()
{
    // A bottle nobody took is left alone, so its region is not activated twice.
    if (_available)
        return;
    _available = true;
    if (Runtime::GameObject* visual = _visual.Get())
        visual->SetActive(true);
    if (Regions::FillNitroRegion* region = _region.Get())
        region->Activate();
}
