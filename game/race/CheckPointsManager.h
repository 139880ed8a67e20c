#pragma once

#include "game/race/CheckPointTrigger.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <vector>

// The lap and time keeper of a level. Checkpoints count only in triggersOrder; the clock runs from
// the first crossing of a start trigger, in scaled time (a paused game stops it).
class CheckPointsManager : public Runtime::Component
{
public:
    static constexpr const char* WrongCheckpointMessage = "!! Wrong Checkpoint !!";

    int lapCount = 3;
    std::vector<Runtime::Ref<CheckPointTrigger>> triggersOrder;
    int nextTriggerID = 0;
    bool started = false;
    bool finished = false;
    float raceTime = 0.0f;
    int lap = 0;
    float lapTime = 0.0f;
    std::vector<float> lapTimes;
    int intermediate = 0;
    float intermediateTime = 0.0f;
    // [lap][intermediate index]
    std::vector<std::vector<float>> intermediateTimes;

    // Raised once, when the last lap is completed.
    Runtime::Event<> OnFinish;

    // Subscribes to every trigger of triggersOrder, then Restart().
    void Initialize();
    void Deinitialize();
    void Restart();

    bool IsRaceStarted() const { return started; }
    bool IsRaceFinished() const { return finished; }
    float GetLapTime() const { return lapTime; }
    float GetRaceTime() const { return raceTime; }
    // Laps count from 1 and never pass lapCount.
    int GetLap() const;
    int GetLapCount() const { return lapCount; }
    void SetLapCount(int count) { lapCount = count; }
    const std::vector<Runtime::Ref<CheckPointTrigger>>& Triggers() const { return triggersOrder; }

    void Update() override;
    void OnDestroy() override { Deinitialize(); }

private:
    void OnCheckpoint(CheckPointTrigger& sender, Runtime::Collider& other);

    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
