/*
 * Copies the race state from the checkpoint manager to the timer view once a frame. Nothing is
 * stored between frames, apart from the flag that Initialize and Deinitialize switch.
 */
#include "game/interface/LiveTimerPresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& LiveTimerPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<LiveTimerPresenter>({
        Field("checkPointsManager", &LiveTimerPresenter::checkPointsManager, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void LiveTimerPresenter::Update()
{
    if (_running)
        Refresh();
}

void LiveTimerPresenter::Refresh()
{
    ILiveTimerView* view = GetView();
    if (!view)
        return;
    const CheckPointsManager* manager = checkPointsManager.Get();
    // Without a manager or before the start, both labels are cleared, so no old time remains.
    if (!manager || !manager->started)
    {
        view->ResetRaceTime();
        view->ResetLap();
        return;
    }
    view->SetRaceTime(manager->raceTime);
    // With lapCount 3 and GetLap() 2 the view gets 2 and 3; with lapCount 1 the lap label is
    // blank.
    if (manager->lapCount > 1)
        view->SetLap(manager->GetLap(), manager->lapCount);
    else
        view->ResetLap();
}
