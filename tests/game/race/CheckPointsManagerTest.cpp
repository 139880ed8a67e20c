/*
 * Checks the race clock, the lap count and the checkpoint order by sending hand-made crossings
 * into the triggers of a small level. A test calls Initialize on the manager, after any change to
 * the lap count, and then crosses the line once to open lap one. Lap() drives the two splits and
 * ends on the line, so it relies on that opening crossing. A frame lasts 0.02 s, which lets
 * expected times be written as frame counts times 0.02.
 */
#include "game/race/CheckPointsManager.h"
#include "game/race/CheckPointTrigger.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Runtime;

namespace
{
// A level with a combined start/finish line and two intermediates, and a car collider tagged "Player".
// Crossings are delivered as the physics system would: through the trigger's OnTriggerEnter.
class CheckPointsFixture : public ::testing::Test
{
protected:
    // Builds the level but does not initialise the manager, so that each test can set lapCount
    // first.
    CheckPointsFixture()
    {
        GameObject& level = scene.CreateGameObject("Level");
        manager = &level.AddComponent<CheckPointsManager>();
        line = &Trigger("StartFinish", true, false, true);
        first = &Trigger("Split1", false, true, false);
        second = &Trigger("Split2", false, true, false);
        manager->triggersOrder = {Ref<CheckPointTrigger>(line), Ref<CheckPointTrigger>(first),
                                  Ref<CheckPointTrigger>(second)};
        GameObject& car = scene.CreateGameObject("Car");
        car.SetTag("Player");
        player = &car.AddComponent<BoxCollider>();
        GameObject& ghost = scene.CreateGameObject("Ghost");
        // Has no "Player" tag, so its crossings must be ignored.
        stranger = &ghost.AddComponent<BoxCollider>();
    }

    CheckPointTrigger& Trigger(const std::string& name, bool start, bool intermediate, bool finish)
    {
        GameObject& go = scene.CreateGameObject(name);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        // The intermediate flag is passed twice: the splits also give a driving point, the start
        // and finish line does not.
        return go.AddComponent<CheckPointTrigger>(start, intermediate, finish, intermediate);
    }

    void Cross(CheckPointTrigger* trigger) { trigger->OnTriggerEnter(*player); }
    // Takes 60 frames, or 1.2 s. There is no wait before the first split, so its time is 0 when
    // the lap has just been opened, and the second split comes at 0.6 s.
    void Lap()
    {
        Cross(first);
        engine.RunFrames(30);
        Cross(second);
        engine.RunFrames(30);
        Cross(line);
    }

    // Members are built in the order they are declared: the engine first, then the scene, and both
    // before the constructor body fills the level.
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
    Scene& scene = SceneManager::CreateScene("Level");
    CheckPointsManager* manager = nullptr;
    CheckPointTrigger* line = nullptr;
    CheckPointTrigger* first = nullptr;
    CheckPointTrigger* second = nullptr;
    Collider* player = nullptr;
    Collider* stranger = nullptr;
};
} // namespace

TEST_F(CheckPointsFixture, NoTimeRunsUntilTheStartLineAndTheFirstCrossingOnlyOpensLapOne)
{
    manager->lapCount = 2;
    manager->Initialize();
    int finishes = 0;
    manager->OnFinish.Subscribe([&] { ++finishes; });
    engine.RunFrames(50);
    EXPECT_FALSE(manager->IsRaceStarted());
    EXPECT_EQ(manager->GetRaceTime(), 0.0f);

    Cross(line);
    EXPECT_TRUE(manager->IsRaceStarted());
    // lap counts completed laps from 0, while GetLap gives the lap being driven, from 1.
    EXPECT_EQ(manager->lap, 0);
    EXPECT_EQ(manager->GetLap(), 1);
    Lap();
    EXPECT_EQ(manager->lap, 1);
    EXPECT_EQ(manager->GetLap(), 2);
    EXPECT_NEAR(manager->lapTimes[0], 60 * 0.02f, 1e-4f);
    EXPECT_NEAR(manager->intermediateTimes[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(manager->intermediateTimes[0][1], 30 * 0.02f, 1e-4f);
    EXPECT_TRUE(manager->IsRaceStarted()) << "the combined line closes one lap and opens the next";
    EXPECT_EQ(finishes, 0);

    Lap();
    EXPECT_TRUE(manager->IsRaceFinished());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(manager->GetLap(), 2) << "GetLap never passes lapCount";
    // Two laps of 60 frames each: 2.4 s. The second of waiting before the start line is not part
    // of it.
    EXPECT_NEAR(manager->GetRaceTime(), 120 * 0.02f, 1e-3f);
    const float total = manager->GetRaceTime();
    engine.RunFrames(20);
    EXPECT_EQ(manager->GetRaceTime(), total) << "the clock stops at the finish";
}

TEST_F(CheckPointsFixture, WrongOrderIsLoggedAndIgnoredAndOthersThanThePlayerDoNotCount)
{
    manager->lapCount = 1;
    manager->Initialize();
    ScopedLogCapture capture;
    // The first crossing moves nextTriggerID from 0 to 1. The second split is trigger 2 and the
    // line is trigger 0, so the next two crossings each log an error and leave the id at 1. The
    // untagged collider is ignored without a message, which keeps the count at 2.
    Cross(line);
    Cross(second); // skipped the first split
    Cross(line);   // the start line again, before the full sequence
    line->OnTriggerEnter(*stranger);
    EXPECT_EQ(manager->nextTriggerID, 1);
    EXPECT_FALSE(manager->IsRaceFinished());
    EXPECT_EQ(capture.Count("!! Wrong Checkpoint !!"), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "!! Wrong Checkpoint !!"));

    // The car must still reach the expected checkpoint; a one-lap race ends on the next finish.
    Cross(first);
    Cross(second);
    Cross(line);
    EXPECT_TRUE(manager->IsRaceFinished());
    // No frame runs in this test, so the logged times are zero.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Lap time: 0"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Total Race Time: 0"));
}

TEST_F(CheckPointsFixture, APausedGameStopsTheClock)
{
    manager->Initialize();
    Cross(line);
    engine.RunFrames(10);
    Time::SetTimeScale(0.0f);
    // Frames go on while the time scale is 0, but they add nothing: the clock stays at the 0.2 s
    // of the first ten frames.
    engine.RunFrames(100);
    const float paused = manager->GetRaceTime();
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(paused, 10 * 0.02f, 1e-4f);
    engine.RunFrames(10);
    EXPECT_NEAR(manager->GetRaceTime(), 20 * 0.02f, 1e-4f);
}

TEST_F(CheckPointsFixture, RestartClearsTheLapsAndSizesTheTablesByLapCount)
{
    manager->lapCount = 3;
    manager->Initialize();
    Cross(line);
    Lap();
    // The new count is set while a race is under way, and the tables are checked after Restart has
    // resized them from 3 laps to 5.
    manager->SetLapCount(5);
    manager->Restart();
    EXPECT_FALSE(manager->IsRaceStarted());
    EXPECT_EQ(manager->lap, 0);
    EXPECT_EQ(manager->nextTriggerID, 0);
    EXPECT_EQ(manager->lapTimes.size(), 5u);
    ASSERT_EQ(manager->intermediateTimes.size(), 5u);
    // One entry for each of the three triggers in the level; the row does not grow with the lap
    // count.
    EXPECT_EQ(manager->intermediateTimes[0].size(), 3u);
    manager->Deinitialize();
    Cross(line);
    EXPECT_FALSE(manager->IsRaceStarted()) << "a deinitialised manager no longer listens";
}

TEST_F(CheckPointsFixture, LapsDrivenAfterTheFinishChangeNothingAndFinishOnlyOnce)
{
    manager->lapCount = 1;
    manager->Initialize();
    int finishes = 0;
    manager->OnFinish.Subscribe([&] { ++finishes; });
    Cross(line);
    Lap();
    ASSERT_EQ(finishes, 1);
    // Both times are copied at the finish. The two further laps last 2.4 s, so a clock still
    // running or a lap time written again would show up as a difference.
    const float total = manager->GetRaceTime();
    const float lapTime = manager->lapTimes[0];

    // The car rolls on after the finish and passes the whole sequence again.
    Lap();
    Lap();
    EXPECT_EQ(finishes, 1) << "OnFinish is raised once";
    EXPECT_EQ(manager->lap, 1);
    EXPECT_EQ(manager->GetLap(), 1);
    EXPECT_EQ(manager->lapTimes[0], lapTime);
    EXPECT_EQ(manager->GetRaceTime(), total);
    EXPECT_TRUE(manager->IsRaceFinished());
}
