/*
 * Passes the driving-points module's events on to the view. Initialize subscribes to four events,
 * and the scoped subscriptions last until Deinitialize resets them. The value and multiplier go
 * straight through, while _showed tracks whether the values have been made visible for the current
 * combo.
 */
#include "game/interface/DrivingPointsPresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& DrivingPointsPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<DrivingPointsPresenter>({
        Field("_drivingPointsModule", &DrivingPointsPresenter::_drivingPointsModule, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void DrivingPointsPresenter::Initialize()
{
    DrivingPointsModule* module = _drivingPointsModule.Get();
    if (!module)
        return;
    _activity = module->OnActivityStarted.SubscribeScoped([this](DrivingPointsActivity activity, float value)
                                                          { OnActivityStarted(activity, value); });
    _value = module->OnValueChanged.SubscribeScoped(
        [this](float value, float)
        {
            // The view is fetched on every event instead of being captured, since it can be null.
            if (IDrivingPointsView* view = GetView())
                view->SetValue(value);
        });
    _multiplier = module->OnMultiplierChanged.SubscribeScoped(
        [this](float multiplier)
        {
            if (IDrivingPointsView* view = GetView())
                view->SetMultiplier(multiplier);
        });
    _completed = module->OnCompleted.SubscribeScoped([this](bool success, float value)
                                                     { OnCompleted(success, value); });
}

void DrivingPointsPresenter::Deinitialize()
{
    // The callbacks capture this, so they must not outlive the presenter's active time.
    _activity.Reset();
    _value.Reset();
    _multiplier.Reset();
    _completed.Reset();
}

void DrivingPointsPresenter::OnActivityStarted(DrivingPointsActivity activity, float value)
{
    IDrivingPointsView* view = GetView();
    if (!view)
        return;
    // The first activity of a combo reveals the values; later ones only add their pop-up.
    if (!_showed)
    {
        _showed = true;
        view->SetValuesVisibility(true);
    }
    // Static so that the expression below can yield a reference to it; an activity without an icon
    // in the list is shown with a null sprite.
    static const std::shared_ptr<Runtime::Sprite> none;
    const auto index = static_cast<size_t>(activity);
    view->ShowActivity(ToString(activity), index < _activityIcons.size() ? _activityIcons[index] : none,
                       value);
}

void DrivingPointsPresenter::OnCompleted(bool success, float value)
{
    IDrivingPointsView* view = GetView();
    if (!view)
        return;
    if (_showed)
        view->SetValuesVisibility(false);
    // Cleared after a failed combo too, so the next activity reveals the values again.
    _showed = false;
    if (success)
        view->ShowResult(value);
}
