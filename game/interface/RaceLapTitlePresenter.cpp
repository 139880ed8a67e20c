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
    _reached = module->OnCheckpointReached.SubscribeScoped(
        [this](const CheckpointInfo& info)
        {
            CarCheckpointsModule* car = _checkpointModule.Get();
            if (IRaceLapTitleView* title = GetView(); title && car && info.IsFinish)
                title->SetCurrentLap(car->CurrentLap());
        });
}
