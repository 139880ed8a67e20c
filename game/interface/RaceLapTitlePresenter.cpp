/*
 * Turns checkpoint events into completed laps for the title view. Initialize hands over the lap
 * count before subscribing, so the view can already tell the final lap when the first lap ends.
 */
#include "game/interface/RaceLapTitlePresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& RaceLapTitlePresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<RaceLapTitlePresenter>({
        Field("_checkpointModule", &RaceLapTitlePresenter::_checkpointModule, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void RaceLapTitlePresenter::Initialize()
{
    CarCheckpointsModule* module = _checkpointModule.Get();
    IRaceLapTitleView* view = GetView();
    if (!module || !view)
        return;
    view->SetLapCount(module->LapCount());
    _finishCrossings = 0;
    _reached = module->OnCheckpointReached.SubscribeScoped(
        [this](const CheckpointInfo& info)
        {
            if (!info.IsFinish)
                return;
            // The first crossing of the line starts the clock; each later one completes a lap.
            if (_finishCrossings++ == 0)
                return;
            // Past the early return the count is at least 2, so the second crossing reports 1
            // completed lap, the third 2.
            if (IRaceLapTitleView* title = GetView())
                title->SetCurrentLap(_finishCrossings - 1);
        });
}
