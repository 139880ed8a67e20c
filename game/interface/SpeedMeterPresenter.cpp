/*
 * Feeds the view the injected speedometer's speed each frame. Initialize trades the raw interface
 * pointer for a component reference, which Update checks before every read.
 */
#include "game/interface/SpeedMeterPresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& SpeedMeterPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<SpeedMeterPresenter>({
        Field("Speedometer", &SpeedMeterPresenter::Speedometer, MemberAccess::Public,
              InjectAttribute("Player")),
    });
    return table;
}

int SpeedMeterPresenter::ToKilometresPerHour(float metresPerSecond)
{
    // 3.6 is 3600 s over 1000 m; the cast drops the fraction, so 27.9 m/s (100.44) reads 100.
    return static_cast<int>(metresPerSecond * 3.6f);
}

void SpeedMeterPresenter::Initialize()
{
    // The cast gives null for a speedometer that is no component, and Update then leaves the view
    // alone.
    _speedometer = dynamic_cast<Runtime::Component*>(Speedometer);
    Speedometer = nullptr;
}

void SpeedMeterPresenter::Update()
{
    Runtime::Component* component = _speedometer.Get();
    ISpeedMeterView* view = GetView();
    if (!component || !view)
        return;
    if (const auto* speedometer = dynamic_cast<const ISpeedometer*>(component))
        view->SetSpeed(ToKilometresPerHour(speedometer->CurrentSpeed()));
}
