/*
 * Gathers the activities of all controllers into combos. StartActivity opens or extends a combo
 * and restarts its time; ComboTimer completes it when that time runs out, and a hard collision
 * fails it. Both endings report _value times _multiplier through OnCompleted.
 */
#include "game/vehicle/points/DrivingPointsModule.h"

#include "game/core/architecture/DI.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/physics/Collision.h"

#include <algorithm>

void DrivingPointsModule::Initialize()
{
    ModulesController* controller = Controller();
    _collisionModule = controller ? controller->GetModule<CarCollisionModule>() : nullptr;
    if (CarCollisionModule* collisions = _collisionModule.Get())
        _collided = collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision& collision)
                                                           { OnCollided(collision); });

    _activitySubscriptions.clear();
    _activitySubscriptions.reserve(ActivityControllers.size());
    for (const auto& activity : ActivityControllers)
    {
        if (!activity)
            continue;
        // Injection comes before Initialize, because a controller such as DriftingActivity
        // subscribes there to the module it was given.
        if (IOCContainer)
            Hollowpine::Core::Architecture::DI::Inject(*activity, *IOCContainer);
        _activitySubscriptions.push_back(activity->OnActivityStart.SubscribeScoped(
            [this](DrivingPointsActivity type, float value) { StartActivity(type, value); }));
        activity->Initialize();
    }
}

void DrivingPointsModule::Deinitialize()
{
    _collided.Reset();
    _activitySubscriptions.clear();
    for (const auto& activity : ActivityControllers)
    {
        if (activity)
            activity->Deinitialize();
    }
}

void DrivingPointsModule::StartActivity(DrivingPointsActivity activity, float value)
{
    // A first activity worth 10 and a second worth 20 make _value 30 and the multiplier 1 +
    // MultiplierIncrement, up to MaxMultiplier. The multiplier is settled before the events, as
    // the nitro module reads it while handling OnValueChanged.
    if (_activated)
    {
        _multiplier = std::min(_multiplier + MultiplierIncrement, MaxMultiplier);
        _value += value;
    }
    else
    {
        _multiplier = 1.0f;
        _value = value;
    }
    OnValueChanged.Raise(_value, value);
    OnMultiplierChanged.Raise(_multiplier);
    OnActivityStarted.Raise(activity, value);

    _activated = true;
    _comboTime.Start(_comboDuration);
    if (!IsRoutineRunning(_comboHandle))
        _comboHandle = StartRoutine(ComboTimer());
}

Runtime::Routine DrivingPointsModule::ComboTimer()
{
    for (;;)
    {
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
        if (!_comboTime.IsDue())
            continue;
        _comboTime.Stop();
        // Reported before the reset below, which would otherwise take the multiplier out of the
        // result. _value stays until the next combo overwrites it.
        OnCompleted.Raise(true, _value * _multiplier);
        _activated = false;
        _multiplier = 1.0f;
        OnMultiplierChanged.Raise(1.0f);
    }
}

void DrivingPointsModule::OnCollided(const Runtime::Collision& collision)
{
    if (collision.impulse.Magnitude() < PointsDiscardThreshold)
        return;
    _comboTime.Stop();
    // Also when no combo runs: the display then hears a failure with the last values.
    OnCompleted.Raise(false, _value * _multiplier);
    // The next activity now opens a new combo, with its own value and multiplier 1.
    _activated = false;
}
