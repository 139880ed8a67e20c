#include "game/models/application/LeaderboardEntry.h"
#include "game/models/application/UserProfile.h"
#include "game/online/HttpHandler.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/platform/HttpClient.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using TestSupport::ReadText;
using TestSupport::RunProgram;

// The real montaro-server, with this test's own secret.
class Server : public TestSupport::ServerProgram
{
public:
    explicit Server(const std::filesystem::path& folder)
        : ServerProgram(folder, "e2e-ghosts-secret-0123456789abcdefghijklmnop")
    {
    }
};

struct RaceRun
{
    std::string Name;
    float Time = 0.0f;
    nlohmann::json Report;
};

bool PumpUntil(const std::function<bool()>& done)
{
    return TestSupport::PumpUntil(done, [] { HttpHandler::Client().Pump(); });
}
} // namespace

// Eight devices race the same track one after the other, each against the runs uploaded before its
// own; the eighth meets seven ghosts, and every run reaches the tournament's top list.
TEST(GhostRaceBinary, EightDevicesRaceEachOthersGhostsAndReachTheTopList)
{
    TestSupport::TempDir folder;
    Server server(folder.Path());
    ASSERT_NE(server.Port(), 0) << server.Log();
    const std::string program = (TestSupport::BuildDir() / "montaro").string();

    std::vector<RaceRun> runs;
    for (int device = 0; device < 8; ++device)
    {
        SCOPED_TRACE("device " + std::to_string(device));
        const std::filesystem::path data = folder.Path() / ("device" + std::to_string(device));
        const std::filesystem::path report = folder.Path() / ("report" + std::to_string(device) + ".json");
        std::ostringstream pace;
        pace << (device < 7 ? 0.4 + 0.05 * device : 1.0); // slowest first, the eighth the fastest
        const int status =
            RunProgram({program, "--headless", "--data-dir", data.string(), "--race", "1", "--laps", "1",
                        "--pace", pace.str(), "--server", server.Url(), "--report", report.string()},
                       folder.Path() / ("out" + std::to_string(device) + ".log"));
        ASSERT_EQ(status, 0) << ReadText(folder.Path() / ("out" + std::to_string(device) + ".log"));
        const nlohmann::json json = nlohmann::json::parse(ReadText(report));
        ASSERT_TRUE(json.value("Finished", false));
        EXPECT_TRUE(json.value("Uploaded", false));

        // Every earlier run is a ghost of this race, and the ghosts' times are the uploaded times.
        const auto& ghosts = json.at("Ghosts");
        ASSERT_EQ(ghosts.size(), static_cast<size_t>(device));
        std::vector<std::string> ghostNames;
        for (const auto& ghost : ghosts)
        {
            ghostNames.push_back(ghost.at("Name"));
            const auto earlier = std::find_if(runs.begin(), runs.end(),
                                              [&](const RaceRun& r) { return r.Name == ghost.at("Name"); });
            ASSERT_NE(earlier, runs.end()) << ghost.dump();
            EXPECT_NEAR(ghost.at("Time").get<float>(), earlier->Time, 0.0015f);
        }
        // The player is the one driver of the order who is not a ghost.
        const std::vector<std::string> order = json.at("Order");
        ASSERT_EQ(order.size(), static_cast<size_t>(device + 1));
        std::string name;
        for (const std::string& driver : order)
            if (std::find(ghostNames.begin(), ghostNames.end(), driver) == ghostNames.end())
                name = driver;
        ASSERT_FALSE(name.empty());
        runs.push_back({name, json.at("RaceTime").get<float>(), json});
    }

    // The eighth race's final order is every run by its time.
    std::vector<RaceRun> byTime = runs;
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](const RaceRun& a, const RaceRun& b) { return a.Time < b.Time; });
    std::vector<std::string> expected;
    for (const RaceRun& r : byTime)
        expected.push_back(r.Name);
    EXPECT_EQ(runs.back().Report.at("Order").get<std::vector<std::string>>(), expected);
    // Eight distinct devices, eight distinct players.
    std::vector<std::string> names = expected;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());

    // The top list, read as any signed-in device reads it.
    HttpHandler::SetServer(server.Url());
    bool signedIn = false;
    WebApi::UserHttpHandler::Login(
        WebApi::UserHttpHandler::LoginType::Device, "e2e-reader-device",
        [&](std::shared_ptr<Montaro::Models::Application::UserProfile>) { signedIn = true; }, [] {});
    PumpUntil([&] { return signedIn; });
    ASSERT_TRUE(signedIn) << server.Log();
    std::optional<WebApi::LeaderboardsHttpHandler::Entries> top;
    WebApi::LeaderboardsHttpHandler::GetTopRacesForTournament(
        1, 1, 50, [&](WebApi::LeaderboardsHttpHandler::Entries entries) { top = std::move(entries); }, [] {});
    PumpUntil([&] { return top.has_value(); });
    ASSERT_TRUE(top.has_value()) << server.Log();
    ASSERT_EQ(top->size(), runs.size());
    for (size_t i = 0; i < byTime.size(); ++i)
    {
        EXPECT_EQ((*top)[i]->User->Username(), byTime[i].Name) << i;
        EXPECT_NEAR((*top)[i]->RaceTime, byTime[i].Time, 0.0015f) << i;
    }
    HttpHandler::SetServer("");
}
