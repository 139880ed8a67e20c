/*
 * Turns drift changes into scored activities. A drift's start arms a deadline and its end disarms
 * it, while a polling routine reports Points through ActivityStart once the deadline falls due.
 * The drifting module has to be injected before Initialize, which otherwise subscribes to nothing.
 */
#include "game/vehicle/points/DriftingActivity.h"

using Hollowpine::Core::Architecture::Field;
using Hollowpine::Core::Architecture::InjectAttribute;
using Hollowpine::Core::Architecture::MemberAccess;
using Hollowpine::Core::Architecture::MemberTable;

const MemberTable& DriftingActivity::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<DriftingActivity>({
        Field("_driftingModule", &DriftingActivity::_driftingModule, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

DriftingActivity::~DriftingActivity()
{
    // The timer's frame points back here.
    StopTimer();
}

void DriftingActivity::Initialize()
{
    if (CarDriftingModule* drifting = _driftingModule.Get())
        _driftingChanged = drifting->OnDriftingChanged.SubscribeScoped([this](bool isDrifting)
                                                                       { OnDriftingChanged(isDrifting); });
}

void DriftingActivity::Deinitialize()
{
    _driftingChanged.Reset();
    StopTimer();
}

void DriftingActivity::OnDriftingChanged(bool isDrifting)
{
    // Stopped on either change: a drift that ends after 0.8 s leaves nothing armed and scores
    // nothing.
    _driftTime.Stop();
    CarDriftingModule* drifting = _driftingModule.Get();
    if (!drifting || !isDrifting)
        return;
    _driftTime.Start(MinDriftTime);
    // This class is no module and has no routines of its own, so it borrows the drifting module's.
    if (!drifting->IsRoutineRunning(_timerHandle))
        _timerHandle = drifting->StartRoutine(DriftTimer());
}

void DriftingActivity::StopTimer()
{
    _driftTime.Stop();
    if (CarDriftingModule* drifting = _driftingModule.Get())
        drifting->StopRoutine(_timerHandle);
    _timerHandle = {};
}

Runtime::Routine DriftingActivity::DriftTimer()
{
    for (;;)
    {
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
        if (!_driftTime.IsDue())
            continue;
        // Disarmed before scoring, so a drift of 3 s scores once, at its first second, and not on
        // every later frame.
        _driftTime.Stop();
        ActivityStart(static_cast<float>(Points()));
    }
}
