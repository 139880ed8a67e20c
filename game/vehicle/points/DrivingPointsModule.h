#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/GameTimeDeadline.h"
#include "game/vehicle/points/BaseDrivingPointActivityController.h"
#include "game/vehicle/points/DrivingPointsActivity.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <memory>
#include <vector>

// Scores stylish driving. Activities that follow each other within the combo time add up and raise
// the point multiplier; the combo completes once no activity comes for that long, and a hard hit ends
// it as failed. Every point scored is also nitro fuel (CarNitroModule listens to OnValueChanged).
class DrivingPointsModule : public BaseModule
{
public:
    using ActivityControllerList = std::vector<std::shared_ptr<BaseDrivingPointActivityController>>;

    void Initialize() override;
    void Deinitialize() override;

    // An activity of type `activity` worth `value` points.
    void StartActivity(DrivingPointsActivity activity, float value);

    // The first controller that is a T, or null.
    template <class T> std::shared_ptr<T> GetActivityController() const
    {
        for (const auto& controller : ActivityControllers)
        {
            if (auto found = std::dynamic_pointer_cast<T>(controller))
                return found;
        }
        return nullptr;
    }

    float ComboDuration() const { return _comboDuration; }
    void SetComboDuration(float seconds) { _comboDuration = seconds; }
    float Multiplier() const { return _multiplier; }
    // Points of the running (or last) combo, before the multiplier.
    float Value() const { return _value; }
    bool IsComboRunning() const { return _activated; }

    Runtime::Event<DrivingPointsActivity, float> OnActivityStarted;
    Runtime::Event<float, float> OnValueChanged; // current, delta
    Runtime::Event<float> OnMultiplierChanged;
    Runtime::Event<bool, float> OnCompleted; // success, result

    // Filled before Initialize (by the race assembly); each is injected from this module's container.
    ActivityControllerList ActivityControllers;

    // Collision impulse (N·s) that ends a combo as failed.
    float PointsDiscardThreshold = 1000.0f;
    float MultiplierIncrement = 1.0f;
    float MaxMultiplier = 5.0f;

private:
    Runtime::Routine ComboTimer();
    void OnCollided(const Runtime::Collision& collision);

    float _comboDuration = 0.0f;
    float _multiplier = 1.0f;
    float _value = 0.0f;
    bool _activated = false;
    // The combo timer: one routine for the car's life, restarted by each activity.
    Runtime::RoutineHandle _comboHandle;
    GameTimeDeadline _comboTime;
    Runtime::Ref<CarCollisionModule> _collisionModule;

    std::vector<Runtime::ScopedSubscription> _activitySubscriptions;
    Runtime::ScopedSubscription _collided;
};
