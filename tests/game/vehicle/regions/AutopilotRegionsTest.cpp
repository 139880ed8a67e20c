// Every race of the table, driven by the autopilot over two laps: the regions the tracks place are
// where a car really goes.

#include "app/HeadlessRaceRunner.h"
#include "content/scenes/RaceScene.h"
#include "game/vehicle/CarSpeedModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace
{
// Each race runs to its end while handlers count what the car sets off, so the exact counts below
// depend on the two laps asked for in the options.
TEST(AutopilotRegions, TheAutopilotTakesTheBottleStripAndTrapOnEveryLapOfEveryTrack)
{
    // Persistent data goes to a temporary directory, which keeps the run apart from data that is
    // already on the machine.
    TestSupport::TempDir data;
    Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
    Runtime::Paths::SetPersistentDataPath(data.Path());
    RegisterRaceScenes();
    for (int raceId = 1; raceId <= 6; ++raceId)
    {
        SCOPED_TRACE(raceId);
        HeadlessRaceRunner::Options options;
        options.RaceId = raceId;
        options.Laps = 2;
        HeadlessRaceRunner race(options);
        ASSERT_TRUE(race.Start());
        auto* nitro = Runtime::SceneManager::FindObjectOfType<CarNitroModule>();
        auto* points = Runtime::SceneManager::FindObjectOfType<DrivingPointsModule>();
        auto* speed = Runtime::SceneManager::FindObjectOfType<CarSpeedModule>();
        // The handlers below dereference these pointers, so a race scene lacking one of the
        // modules has to stop the test here.
        ASSERT_TRUE(nitro && points && speed);
        int bottles = 0, speedTraps = 0, boosted = 0;
        // The scoped subscriptions are declared after the race and the counters, so they end first
        // and cannot call into a counter that is gone.
        auto claimed = nitro->OnNitroClaimed.SubscribeScoped([&](float) { ++bottles; });
        auto activity = points->OnActivityStarted.SubscribeScoped(
            [&](DrivingPointsActivity kind, float)
            {
                if (kind == DrivingPointsActivity::MeasureSpeed)
                    ++speedTraps;
            });
        while (race.Step())
        {
            // This counts steps with a push, not strips, which is why the check below only asks
            // for more than zero.
            if (speed->CurrentAcceleration() > 0.0f)
                ++boosted;
        }
        const HeadlessRaceReport report = race.Report();
        EXPECT_TRUE(report.Finished);
        // A bottle that stayed away after lap one would give 1, and one claimed twice in a lap
        // would give 3.
        EXPECT_EQ(bottles, 2) << "one bottle per lap, back after the start line";
        EXPECT_GT(boosted, 0) << "the speed strip pushed";
        EXPECT_EQ(speedTraps, 2) << "passed the speed trap fast enough each lap";
    }
    Runtime::Paths::ResetOverrides();
}
} // namespace
