#include "game/vehicle/points/DrivingPointsModule.h"

#include "game/core/architecture/DI.h"
#include "game/vehicle/ModulesController.h"

#include <algorithm>

void DrivingPointsModule::Initialize()
{
    _activitySubscriptions.clear();
    _activitySubscriptions.reserve(ActivityControllers.size());
    for (const auto& activity : ActivityControllers)
    {
        if (!activity)
            continue;
        if (IOCContainer)
            Hollowpine::Core::Architecture::DI::Inject(*activity, *IOCContainer);
        _activitySubscriptions.push_back(activity->OnActivityStart.SubscribeScoped(
            [this](DrivingPointsActivity type, float value) { StartActivity(type, value); }));
        activity->Initialize();
    }
}

void DrivingPointsModule::Deinitialize()
{
    _activitySubscriptions.clear();
    for (const auto& activity : ActivityControllers)
    {
        if (activity)
            activity->Deinitialize();
    }
}

void DrivingPointsModule::StartActivity(DrivingPointsActivity activity, float value)
{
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

    StopRoutine(_comboHandle);
    _comboHandle = StartRoutine(ComboTimer());
}

Runtime::Routine DrivingPointsModule::ComboTimer()
{
    _activated = true;
    Runtime::Wait comboTime(_comboDuration);
    co_await comboTime;
    OnCompleted.Raise(true, _value * _multiplier);
    _comboHandle = {};
    _activated = false;
    _multiplier = 1.0f;
    OnMultiplierChanged.Raise(1.0f);
}
