/*
 * Declares a presenter that works by events alone: it overrides Initialize and Deinitialize but no
 * per-frame Update, so whatever moves between events is left to the view.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/NitroView.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"

// Feeds the nitro gauge from the car's nitro and driving-points modules.
class NitroPresenter : public Hollowpine::Core::Architecture::Presenter<INitroView>,
                       public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // Lists the two module fields under their names with the inject attribute; a renamed field
    // needs its entry changed too.
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    Runtime::Ref<CarNitroModule> _nitroModule;        // injected
    Runtime::Ref<DrivingPointsModule> _drivingModule; // injected
    // Empty until Initialize, and each stays empty if its module is absent.
    Runtime::ScopedSubscription _activated;
    Runtime::ScopedSubscription _activityStarted;
    Runtime::ScopedSubscription _multiplierChanged;
};
