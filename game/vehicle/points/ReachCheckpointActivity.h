#pragma once

#include "game/race/CarCheckpointsModule.h"
#include "game/race/CheckpointInfo.h"
#include "game/vehicle/points/BaseDrivingPointActivityController.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

// Scores Points on every checkpoint the car passes that is marked to give driving points.
class ReachCheckpointActivity : public BaseDrivingPointActivityController
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    DrivingPointsActivity ActivityType() const override { return DrivingPointsActivity::ReachCheckpoint; }
    void Initialize() override;
    void Deinitialize() override;

private:
    Runtime::Ref<CarCheckpointsModule> _checkpointModule;
    Runtime::ScopedSubscription _checkpointReached;
};
