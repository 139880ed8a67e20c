/*
 * Runs a one-lap headless race inside the test process with the ghost download pointed at a dead
 * local port, checking the ghost loader right after the start and the race report at the end.
 */
#include "app/HeadlessRaceRunner.h"
#include "content/scenes/RaceScene.h"
#include "game/online/HttpHandler.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

// A server that does not answer (nothing listens on port 1) costs the race its ghosts, nothing more.
TEST(GhostRaceDownload, AFailedDownloadMeansARaceWithoutGhosts)
{
    TestSupport::TempDir folder;
    Runtime::Paths::SetPersistentDataPath(folder.Path());
    RegisterRaceScenes();
    HttpHandler::SetServer("http://127.0.0.1:1/api/");
    {
        // The inner scope destroys the runner before the server address and path overrides are
        // reset.
        HeadlessRaceRunner::Options options;
        options.Laps = 1;
        HeadlessRaceRunner race(options);
        ASSERT_TRUE(race.Start());
        const auto* entry = Runtime::SceneManager::FindObjectOfType<GhostsBuilderEntry>();
        ASSERT_NE(entry, nullptr);
        // Checked before this test's first Step, so the failed download must already count as
        // completed loading when Start returns.
        EXPECT_TRUE(entry->IsInitialized());
        EXPECT_FLOAT_EQ(entry->Progress(), 1.0f);
        ASSERT_NE(entry->Controller(), nullptr);
        EXPECT_TRUE(entry->Controller()->RecordedGhosts().empty());
        while (race.Step())
        {
        }
        const HeadlessRaceReport report = race.Report();
        EXPECT_TRUE(report.Finished);
    }
    HttpHandler::SetServer("");
    Runtime::Paths::ResetOverrides();
}
