/*
 * Turns checkpoint passes into scored activities. The member table exposes the checkpoint module
 * for injection, which has to happen before Initialize, since that is where the subscription is
 * made through it.
 */
#include "game/vehicle/points/ReachCheckpointActivity.h"

using Hollowpine::Core::Architecture::Field;
using Hollowpine::Core::Architecture::InjectAttribute;
using Hollowpine::Core::Architecture::MemberAccess;
using Hollowpine::Core::Architecture::MemberTable;

const MemberTable& ReachCheckpointActivity::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<ReachCheckpointActivity>({
        Field("_checkpointModule", &ReachCheckpointActivity::_checkpointModule, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void ReachCheckpointActivity::Initialize()
{
    // Without a checkpoint module nothing is subscribed and this activity never scores.
    if (CarCheckpointsModule* checkpoints = _checkpointModule.Get())
        _checkpointReached = checkpoints->OnCheckpointReached.SubscribeScoped(
            [this](const CheckpointInfo& info)
            {
                // Points is read when the checkpoint is passed, so a later SetPoints still counts.
                if (info.GiveDrivingPoint)
                    ActivityStart(static_cast<float>(Points()));
            });
}

void ReachCheckpointActivity::Deinitialize()
{
    // The handler captures this controller, so it must not outlive it.
    _checkpointReached.Reset();
}
