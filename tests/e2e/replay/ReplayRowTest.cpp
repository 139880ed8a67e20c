// A leaderboard row's replay: another driver's run, uploaded to a real server before the race, is
// downloaded with the race's ghost call when its row's button is pressed, and shown as recorded.
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/application/BuiltInDatabase.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/HttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/core/Event.h"
#include "runtime/platform/HttpClient.h"
#include "tests/runtime/render/XvfbDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
class Server : public TestSupport::ServerProgram
{
public:
    explicit Server(const fs::path& folder)
        : ServerProgram(folder, "e2e-replay-secret-0123456789abcdefghijklmnopq")
    {
    }
};

bool PumpUntil(const std::function<bool()>& done)
{
    return TestSupport::PumpUntil(done, [] { HttpHandler::Client().Pump(); });
}

std::string TextNamed(const fs::path& texts, const std::string& name)
{
    std::ifstream in(texts);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + "\t", 0) == 0)
            return line.substr(name.size() + 1);
    return {};
}
} // namespace

TEST(ReplayRow, AGhostsRowShowsItsDownloadedRunAndTheWindowsReplayShowsItBesideThePlayers)
{
    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << "no display: " << reason;
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
    TestSupport::TempDir folder;
    // The rival's run below is a straight line, not a lap of the course: the server checks only the
    // record itself here.
    ::setenv("MONTARO_SERVER_GHOST_CHECKS", "basic", 1);
    Server server(folder.Path());
    ::unsetenv("MONTARO_SERVER_GHOST_CHECKS");
    ASSERT_NE(server.Port(), 0) << server.Log();

    // Another device uploads a 25-second run for race 1 with a time no autopilot beats, so its row
    // is the race list's first.
    HttpHandler::SetServer(server.Url());
    std::shared_ptr<Montaro::Models::Application::UserProfile> rival;
    WebApi::UserHttpHandler::Login(
        WebApi::UserHttpHandler::LoginType::Device, "e2e-replay-rival",
        [&](std::shared_ptr<Montaro::Models::Application::UserProfile> user) { rival = std::move(user); },
        [] {});
    ASSERT_TRUE(PumpUntil([&] { return rival != nullptr; })) << server.Log();
    const auto gdd = Montaro::Models::Application::LoadBuiltInDatabase();
    ASSERT_TRUE(gdd) << gdd.Error();
    const auto* race = gdd.Value()->Races.Find(1);
    ASSERT_NE(race, nullptr);
    GhostRecordFileData record;
    record.RacerId = static_cast<int>(static_cast<uint32_t>(rival->Id));
    record.RacerName = rival->Username();
    record.CarId = 1;
    record.RaceTime = 5.0f;
    for (int i = 0; i <= 100; ++i)
        record.Frames.push_back(
            {0.25f * static_cast<float>(i), {0.0f, 0.4f, 2.0f * static_cast<float>(i)}, {}});
    bool uploaded = false;
    Runtime::ScopedSubscription done =
        WebApi::GhostsHttpHandler::OnGhostUploaded().SubscribeScoped([&] { uploaded = true; });
    WebApi::GhostsHttpHandler::UploadGhosts(race->ID, race->TrackVariant,
                                            Montaro::Models::Application::Tournament::GlobalID, rival->Id,
                                            record.RaceTime, record);
    ASSERT_TRUE(PumpUntil([&] { return uploaded; })) << server.Log();
    HttpHandler::SetServer("");

    const fs::path texts = folder.Path() / "row.txt";
    std::ofstream(folder.Path() / "row.drive") << "until RESULTS 240\n"
                                                  // At once: the race's uploads and the top
                                                  // list go on behind the viewer.
                                                  "tap Replay\n"
                                                  "until ReplayTime 20\n"
                                                  "wait 3\n"
                                                  "tap ReplayBack\n"
                                                  "until RESULTS 10\n"
                                                  "until ReplayRow 10\n"
                                                  "wait 2\n"
                                                  "texts "
                                               << (folder.Path() / "board.txt").string()
                                               << "\n"
                                                  "tap ReplayRow\n"
                                                  "until ReplayTime 20\n"
                                                  "tap ReplayPlay\n"
                                                  "tap ReplayTimeBar\n"
                                                  "texts "
                                               << texts.string()
                                               << "\n"
                                                  // Back at the results, the window's Replay: the
                                                  // run just driven and the race's ghost together.
                                                  "tap ReplayBack\n"
                                                  "until RESULTS 10\n"
                                                  "tap Replay\n"
                                                  "until ReplayTime 20\n"
                                                  "texts "
                                               << (folder.Path() / "all.txt").string()
                                               << "\ntap ReplayNextCar\n"
                                                  "texts "
                                               << (folder.Path() / "next.txt").string() << "\nquit\n";
    const TestSupport::ProgramRun run = TestSupport::RunBuiltProgram(
        "montaro",
        "--race 1 --laps 1 --autopilot --quality 0 --server " + server.Url() + " --data-dir " +
            (folder.Path() / "data").string() + " --drive " + (folder.Path() / "row.drive").string(),
        folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    // Back from the viewer, the results are whole: both drivers in the race's list (the shown tab).
    std::ifstream board(folder.Path() / "board.txt");
    int drivers = 0;
    for (std::string line; std::getline(board, line);)
        drivers += line.rfind("Position\t", 0) == 0;
    EXPECT_EQ(drivers, 2) << TestSupport::ReadText(folder.Path() / "board.txt");
    EXPECT_EQ(TextNamed(texts, "ReplayFollowed"), rival->Username());
    EXPECT_EQ(TextNamed(texts, "ReplayDuration"), "/ 25.000"); // the uploaded frames, not the race's
    EXPECT_EQ(TextNamed(texts, "ReplayTime"), "12.500");

    const std::string player = TextNamed(folder.Path() / "all.txt", "ReplayFollowed");
    EXPECT_NE(player.find(" (you)"), std::string::npos) << player;
    EXPECT_EQ(TextNamed(folder.Path() / "next.txt", "ReplayFollowed"), rival->Username());
    // The player's lap takes longer than the rival's 25 seconds of frames: the bar spans the longer.
    EXPECT_NE(TextNamed(folder.Path() / "all.txt", "ReplayDuration"), "/ 25.000");
}
