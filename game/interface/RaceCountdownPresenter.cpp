/*
 * Shows the countdown view only while a race is about to start. Initialize hides it and subscribes
 * to the race; each countdown event shows a number, the start event shows the go sign and sets a
 * timer, and Update hides the view when that runs out.
 */
#include "game/interface/RaceCountdownPresenter.h"

#include "runtime/core/Time.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& RaceCountdownPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<RaceCountdownPresenter>({
        Field("Race", &RaceCountdownPresenter::Race, MemberAccess::Public, InjectAttribute()),
    });
    return table;
}

void RaceCountdownPresenter::Initialize()
{
    ShowView(false);
    if (!Race)
        return;
    _countdown = Race->OnCountdown.SubscribeScoped(
        [this](int time)
        {
            ShowView(true);
            if (IRaceCountdownView* view = GetView())
                view->SetTime(time);
        });
    _started = Race->OnStarted.SubscribeScoped(
        [this]
        {
            ShowView(true);
            if (IRaceCountdownView* view = GetView())
                view->SetGO();
            _hideIn = GoSeconds;
        });
}

void RaceCountdownPresenter::Deinitialize()
{
    _countdown.Reset();
    _started.Reset();
    // A negative time means that no hiding is pending, so Update returns at once.
    _hideIn = -1.0f;
}

void RaceCountdownPresenter::Update()
{
    if (_hideIn < 0.0f)
        return;
    _hideIn -= Runtime::Time::DeltaTime();
    // The timer stays negative after crossing zero, so the reset and hiding below run once per
    // start.
    if (_hideIn >= 0.0f)
        return;
    if (IRaceCountdownView* view = GetView())
        view->Reset();
    ShowView(false);
}

void RaceCountdownPresenter::ShowView(bool shown)
{
    // The view interface used here is reached as an IView by a cast; a view that is not one is
    // left alone.
    if (auto* view = dynamic_cast<IView*>(GetView()); view && view->IsActive() != shown)
        view->SetActive(shown);
}
