#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/DrivingPointsView.h"
#include "game/vehicle/points/DrivingPointsModule.h"

#include <vector>

// Follows the car's driving-points combos: values while one runs, a pop-up per activity, the
// result when it succeeds.
class DrivingPointsPresenter : public Hollowpine::Core::Architecture::Presenter<IDrivingPointsView>,
                               public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    // Indexed by DrivingPointsActivity; set by the interface scene.
    void SetActivityIcons(std::vector<std::shared_ptr<Runtime::Sprite>> icons)
    {
        _activityIcons = std::move(icons);
    }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnActivityStarted(DrivingPointsActivity activity, float value);
    void OnCompleted(bool success, float value);

    Runtime::Ref<DrivingPointsModule> _drivingPointsModule; // injected
    std::vector<std::shared_ptr<Runtime::Sprite>> _activityIcons;
    bool _showed = false;
    Runtime::ScopedSubscription _activity;
    Runtime::ScopedSubscription _value;
    Runtime::ScopedSubscription _multiplier;
    Runtime::ScopedSubscription _completed;
};
