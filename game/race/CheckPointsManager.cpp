/*
 * Counts laps and times by following the player through triggersOrder. Initialize subscribes to
 * the triggers and resets the run; an accepted crossing advances nextTriggerID, then may close an
 * intermediate or a lap and start the next one. Between start and finish, Update adds the frame
 * time to the three clocks.
 */
#include "game/race/CheckPointsManager.h"

#include "game/race/FloatText.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

#include <algorithm>
#include <string>

void CheckPointsManager::Initialize()
{
    Deinitialize();
    _subscriptions.reserve(triggersOrder.size());
    for (const Runtime::Ref<CheckPointTrigger>& trigger : triggersOrder)
    {
        if (trigger)
            _subscriptions.push_back(trigger->OnTriggerEnterEvent.SubscribeScoped(
                [this](CheckPointTrigger& sender, Runtime::Collider& other)
                { OnCheckpoint(sender, other); }));
    }
    Restart();
}

void CheckPointsManager::Deinitialize()
{
    _subscriptions.clear();
}

void CheckPointsManager::Restart()
{
    started = false;
    finished = false;
    nextTriggerID = 0;
    raceTime = 0.0f;
    lap = 0;
    lapTime = 0.0f;
    // A negative count would turn into a huge size_t, hence the clamp. With 3 laps and 4 triggers
    // the tables become 3 lap times and 3 rows of 4.
    const size_t laps = static_cast<size_t>(std::max(lapCount, 0));
    lapTimes.assign(laps, 0.0f);
    intermediate = 0;
    intermediateTime = 0.0f;
    intermediateTimes.assign(laps, std::vector<float>(triggersOrder.size(), 0.0f));
}

int CheckPointsManager::GetLap() const
{
    // lap holds completed laps: with lapCount 3, lap 0 gives 1, and lap 3 still gives 3.
    return std::min(lap + 1, lapCount);
}

void CheckPointsManager::Update()
{
    if (!started || finished)
        return;
    const float dt = Runtime::Time::DeltaTime();
    intermediateTime += dt;
    lapTime += dt;
    raceTime += dt;
}

void CheckPointsManager::OnCheckpoint(CheckPointTrigger& sender, Runtime::Collider& other)
{
    if (!other.CompareTag("Player"))
        return;
    // A wrong trigger leaves nextTriggerID alone, so the expected one must still be crossed. The
    // empty test guards the index and the modulo below.
    if (triggersOrder.empty() || triggersOrder[static_cast<size_t>(nextTriggerID)].Get() != &sender)
    {
        Runtime::Log::Error(WrongCheckpointMessage);
        return;
    }
    nextTriggerID = (nextTriggerID + 1) % static_cast<int>(triggersOrder.size());

    if (started)
    {
        if (sender.IsIntermediate() && lap < lapCount)
        {
            // A track with more intermediates than triggers cannot happen; the row is sized by triggers.
            std::vector<float>& row = intermediateTimes[static_cast<size_t>(lap)];
            if (static_cast<size_t>(intermediate) < row.size())
                row[static_cast<size_t>(intermediate)] = intermediateTime;
            ++intermediate;
            intermediateTime = 0.0f;
        }
        // Laps driven on after the last one count for nothing: the race finishes once.
        if (sender.IsFinish() && lap < lapCount)
        {
            char line[64];
            Runtime::Log::Info(TextWithFloat(line, "Lap time: ", lapTime));
            if (static_cast<size_t>(lap) < lapTimes.size())
                lapTimes[static_cast<size_t>(lap)] = lapTime;
            ++lap;
            intermediate = 0;
            if (lap >= lapCount)
            {
                finished = true;
                Runtime::Log::Info(TextWithFloat(line, "Total Race Time: ", raceTime));
                OnFinish.Raise();
            }
            // A trigger that is also a start sets this again below, so the next lap begins in the
            // same crossing; after a finish-only trigger the clocks wait for a start.
            started = false;
        }
    }

    // Must follow the finish step, which stores lapTime before it is zeroed here.
    if (sender.IsStart())
    {
        lapTime = 0.0f;
        if (lap == 0)
            raceTime = 0.0f;
        started = true;
    }
}
