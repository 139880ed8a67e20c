#pragma once

#include "game/race/CheckPointTrigger.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/CheckpointInfo.h"
#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <vector>

// Reports every checkpoint the car passes to the other car modules (reset to track, driving points)
// and to the race display. It checks neither the order nor who entered; the level's manager does.
class CarCheckpointsModule : public BaseModule
{
public:
    Runtime::Event<const CheckpointInfo&> OnCheckpointReached;

    // The last reset point passed. The race assembly starts it at the spawn point, so a reset before
    // the first checkpoint puts the car back on the grid, not at the world's origin.
    const CheckpointInfo& CurrentCheckpoint() const { return _currentCheckpoint; }
    void SetCurrentCheckpoint(const CheckpointInfo& checkpoint) { _currentCheckpoint = checkpoint; }

    int CurrentLap() const;
    int LapCount() const;

    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    void OnCheckpoint(CheckPointTrigger& sender, Runtime::Collider& other);

    Runtime::Ref<CheckPointsManager> _checkPointsManager; // injected
    std::vector<Runtime::Ref<CheckPointTrigger>> _checkPointTriggers;
    CheckpointInfo _currentCheckpoint;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
