/*
 * Relays the track's trigger entries to the car's side as CheckpointInfo values. Initialize copies
 * the trigger list from the injected manager and subscribes to the triggers still set; an entry
 * then replaces the current checkpoint and is raised to listeners. Lap numbers are read from the
 * manager on demand, not kept here.
 */
#include "game/race/CarCheckpointsModule.h"

#include "runtime/core/GameObject.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& CarCheckpointsModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarCheckpointsModule>({
        Field("_checkPointsManager", &CarCheckpointsModule::_checkPointsManager, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void CarCheckpointsModule::Initialize()
{
    // Drops earlier subscriptions first, so a second Initialize does not report a checkpoint
    // twice.
    Deinitialize();
    CheckPointsManager* manager = _checkPointsManager.Get();
    if (!manager)
        return;
    _checkPointTriggers = manager->Triggers();
    _subscriptions.reserve(_checkPointTriggers.size());
    for (const Runtime::Ref<CheckPointTrigger>& trigger : _checkPointTriggers)
    {
        if (trigger)
            _subscriptions.push_back(trigger->OnTriggerEnterEvent.SubscribeScoped(
                [this](CheckPointTrigger& sender, Runtime::Collider& other)
                { OnCheckpoint(sender, other); }));
    }
}

void CarCheckpointsModule::Deinitialize()
{
    // Destroying the scoped subscriptions is what unsubscribes the lambdas that hold this. The
    // current checkpoint is kept.
    _subscriptions.clear();
}

int CarCheckpointsModule::CurrentLap() const
{
    const CheckPointsManager* manager = _checkPointsManager.Get();
    return manager ? manager->GetLap() : 0;
}

int CarCheckpointsModule::LapCount() const
{
    const CheckPointsManager* manager = _checkPointsManager.Get();
    return manager ? manager->lapCount : 0;
}

void CarCheckpointsModule::OnCheckpoint(CheckPointTrigger& sender, Runtime::Collider&)
{
    CheckpointInfo info;
    info.Position = sender.GetTransform().Position();
    info.Rotation = sender.GetTransform().Rotation();
    // Any trigger serves as a reset point, whatever its flags.
    info.IsResetPoint = true;
    info.GiveDrivingPoint = sender.GiveDrivingPoint();
    info.IsFinish = sender.IsFinish();
    // Kept whether or not anyone listens: the reset module reads it as its reset point.
    _currentCheckpoint = info;
    if (OnCheckpointReached.SubscriberCount() == 0)
        return;
    OnCheckpointReached.Raise(info);
}
