#pragma once

#include "game/vehicle/nitro/GameTimeDeadline.h"
#include "game/vehicle/points/BaseDrivingPointActivityController.h"
#include "game/vehicle/points/CarDriftingModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

// Scores Points once per drift that lasts at least MinDriftTime; shorter drifts score nothing.
class DriftingActivity : public BaseDrivingPointActivityController
{
public:
    static constexpr float MinDriftTime = 1.0f;

    ~DriftingActivity() override;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    DrivingPointsActivity ActivityType() const override { return DrivingPointsActivity::Drifting; }
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnDriftingChanged(bool isDrifting);
    void StopTimer();
    Runtime::Routine DriftTimer();

    Runtime::Ref<CarDriftingModule> _driftingModule;
    // The timer runs on the drifting module's object, started once and restarted by each drift.
    Runtime::RoutineHandle _timerHandle;
    GameTimeDeadline _driftTime;
    Runtime::ScopedSubscription _driftingChanged;
};
