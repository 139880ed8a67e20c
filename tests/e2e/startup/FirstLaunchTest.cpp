#include "runtime/platform/Files.h"
#include "runtime/platform/SingleInstance.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace
{

// The game from a first launch, as a player goes through it, headless through the script driver,
// against the real server on a fresh database.
class FirstLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _server = std::make_unique<ServerTests::ServerProcess>(
            _dir.Path(),
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--db",
                                     "sqlite:" + (_dir.Path() / "s.db").string()},
            std::map<std::string, std::string>{{"MONTARO_SERVER_SECRET", ServerTests::TestSecret}});
    }

    std::string Api() const { return "http://127.0.0.1:" + std::to_string(_server->Port()) + "/api/"; }

    // Runs the game on the data folder with a drive script; returns the run and the game's log.
    TestSupport::ProgramRun Play(const std::string& script, const std::string& server, std::string& log)
    {
        const auto file = _dir.Path() / ("run" + std::to_string(++_runs) + ".drive");
        std::ofstream(file) << script;
        const auto data = _dir.Path() / "data";
        std::error_code ec;
        const auto before = std::filesystem::file_size(data / "montaro.log", ec);
        TestSupport::ProgramRun run = TestSupport::RunBuiltProgram(
            "montaro",
            "--headless --drive " + file.string() + " --data-dir " + data.string() + " --server " + server,
            _dir.Path());
        const std::string all = Runtime::Files::ReadAllText(data / "montaro.log", 1 << 24).Value();
        log = all.substr(ec ? 0 : std::min<size_t>(before, all.size()));
        return run;
    }

    static std::string SignedInLine(const std::string& log)
    {
        std::smatch m;
        return std::regex_search(log, m, std::regex("Signed in as [^\n]*")) ? m.str() : "";
    }

    TestSupport::TempDir _dir;
    std::unique_ptr<ServerTests::ServerProcess> _server;
    int _runs = 0;
};

// Headless seconds are game seconds (a few microseconds each), so waiting on the network takes a
// generous count of them. "Loading the game" follows the sign-in's answer.
constexpr const char* FirstRun = "until Accept 20\n"
                                 "expect \"Before you race\"\n"
                                 "tap Accept\n"
                                 "until MONTARO 20\n"
                                 "until \"Loading the game\" 5000\n"
                                 "quit\n";
constexpr const char* LaterRun = "until MONTARO 20\n"
                                 "until \"Loading the game\" 5000\n"
                                 "quit\n";

TEST_F(FirstLaunch, ConsentOnceThenTheLoaderSignsInAsTheSameDevice)
{
    std::string log;
    TestSupport::ProgramRun first = Play(FirstRun, Api(), log);
    ASSERT_EQ(first.Exit, 0) << first.Out << first.Err << log;
    const std::string signedIn = SignedInLine(log);
    ASSERT_FALSE(signedIn.empty()) << log;

    // The second launch goes straight to the loader (the consent screen has no "MONTARO" to wait
    // for) and signs in as the same user.
    TestSupport::ProgramRun second = Play(LaterRun, Api(), log);
    ASSERT_EQ(second.Exit, 0) << second.Out << second.Err << log;
    EXPECT_EQ(SignedInLine(log), signedIn);
}

TEST_F(FirstLaunch, WithTheServerDownTheOfflineProfileIsUsed)
{
    _server.reset();
    std::string log;
    TestSupport::ProgramRun run = Play(FirstRun, "http://127.0.0.1:1/api/", log);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err << log;
    EXPECT_NE(log.find("Playing off-line as Offline"), std::string::npos) << log;
    EXPECT_TRUE(SignedInLine(log).empty());
}

TEST_F(FirstLaunch, ASecondLaunchHandsItsLinkToTheRunningGameAndExits)
{
    // This test holds the data folder as the running game would.
    const auto data = _dir.Path() / "data";
    auto running = Runtime::SingleInstance::Claim(data, "");
    ASSERT_TRUE(running) << running.Error();
    const std::string link = "montaro://tournament?tournamentPwd=zz-secret";
    const TestSupport::ProgramRun second = TestSupport::RunBuiltProgram(
        "montaro", "--headless --data-dir " + data.string() + " --url '" + link + "'", _dir.Path());
    EXPECT_EQ(second.Exit, 0) << second.Out << second.Err;
    EXPECT_NE(second.Out.find("already running"), std::string::npos) << second.Out;
    std::vector<std::string> links;
    for (int i = 0; i < 500 && links.empty(); ++i)
    {
        running.Value()->Poll(links);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(links, std::vector<std::string>{link});
    const std::string log = Runtime::Files::ReadAllText(data / "montaro.log", 1 << 24).Value();
    EXPECT_EQ(log.find("zz-secret"), std::string::npos) << log;
}

} // namespace
