/*
 * Connects the nitro and driving-points modules to a nitro view. Initialize gives the view its
 * starting state and subscribes to the modules' events, which drive it from then on; Deinitialize
 * drops the subscriptions. Either module may be absent, and its part is then left out, but without
 * a view nothing is set or subscribed.
 */
#include "game/interface/NitroPresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& NitroPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<NitroPresenter>({
        Field("_nitroModule", &NitroPresenter::_nitroModule, MemberAccess::Private, InjectAttribute()),
        Field("_drivingModule", &NitroPresenter::_drivingModule, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void NitroPresenter::Initialize()
{
    INitroView* view = GetView();
    if (!view)
        return;
    if (CarNitroModule* nitro = _nitroModule.Get())
    {
        // The view gets the trait itself, not a number, so it can follow later fuel changes
        // without this presenter.
        view->SetFuel(nitro->Fuel());
        _activated = nitro->OnNitroActivated.SubscribeScoped(
            [this]
            {
                // Module and view are looked up again at each event, because either may be gone by
                // then.
                CarNitroModule* module = _nitroModule.Get();
                if (INitroView* v = GetView(); v && module)
                    v->UseNitro(module->NitroDuration(), module->FuelConsumption());
            });
    }
    view->SetMultiplier(1.0f);
    // In NitroView a zero time hides the run-out text until an activity starts.
    view->SetRunoutTimer(0.0f);
    if (DrivingPointsModule* points = _drivingModule.Get())
    {
        _activityStarted = points->OnActivityStarted.SubscribeScoped(
            [this](DrivingPointsActivity, float)
            {
                // The duration is read at each start, so every new activity sets the countdown
                // again from the current combo length.
                DrivingPointsModule* module = _drivingModule.Get();
                if (INitroView* v = GetView(); v && module)
                    v->SetRunoutTimer(module->ComboDuration());
            });
        _multiplierChanged = points->OnMultiplierChanged.SubscribeScoped(
            [this](float value)
            {
                if (INitroView* v = GetView())
                    v->SetMultiplier(value);
            });
    }
}

void NitroPresenter::Deinitialize()
{
    _activated.Reset();
    _activityStarted.Reset();
    _multiplierChanged.Reset();
}
