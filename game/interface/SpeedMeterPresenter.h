#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/SpeedMeterView.h"
#include "game/vehicle/ISpeedometer.h"

// The player car's speed in km/h, cut toward zero, every frame.
class SpeedMeterPresenter : public Hollowpine::Core::Architecture::Presenter<ISpeedMeterView>,
                            public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Update() override;

    static int ToKilometresPerHour(float metresPerSecond);

protected:
    void Initialize() override;
    void Deinitialize() override { _speedometer = nullptr; }

private:
    ISpeedometer* Speedometer = nullptr; // injected "Player", read only within Initialize
    // The component behind the speedometer, so a destroyed car reads as none.
    Runtime::Ref<Runtime::Component> _speedometer;
};
