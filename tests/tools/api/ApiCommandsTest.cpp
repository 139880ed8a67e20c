/*
 * Runs the built montaro-tools program against an HTTP server inside the test process and checks
 * both ends: the requests that arrive, and the JSON, error text and exit code that come back. A
 * test queues its responses before it starts the tool, in the order the tool will make its calls,
 * and looks at the recorded requests after the run. Bad arguments are covered too, where no
 * request may be sent.
 */
#include "runtime/platform/Files.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <future>
#include <sys/wait.h>

using TestSupport::ScriptedResponse;

namespace
{
using ToolRun = TestSupport::ProgramRun;

class ApiCommandsTest : public ::testing::Test
{
protected:
    // The tool runs as its own process against the recording server of this one.
    ToolRun Tools(const std::string& args)
    {
        return TestSupport::RunBuiltProgram("montaro-tools", args, Dir.Path());
    }

    // The /api/ part belongs to the server address, so the request targets expected below begin
    // with it.
    std::string ServerArg() const { return "--server " + Server.BaseUrl() + "/api/"; }

    TestSupport::TempDir Dir;
    TestSupport::LocalHttpServer Server;
};

// The avatar is one packed 64-bit number, 0x0702030405000000 in hex. Its top byte, 7, is the
// Number that the login test expects.
const char* User = R"({"Id":42,"Username":"Ann","Avatar":504969424017555456})";
} // namespace

TEST_F(ApiCommandsTest, LoginPrintsTheProfileButNotTheToken)
{
    Server.Enqueue({200, "OK", {}, std::string(R"({"token":"secret-token","User":)") + User + "}"});
    const ToolRun run = Tools("api login my-device " + ServerArg());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(Server.Requests().at(0).Target, "/api/User/auth?LoginType=Device&Token=my-device");
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["Id"], 42);
    EXPECT_EQ(json["Username"], "Ann");
    EXPECT_EQ(json["Avatar"]["Number"], 7);
    EXPECT_EQ(json["SignedIn"], true);
    // The raw output is searched, not one JSON field, so the token is caught wherever it might be
    // printed.
    EXPECT_EQ(run.Out.find("secret-token"), std::string::npos);
}

TEST_F(ApiCommandsTest, SignsInFirstThenCallsWithTheToken)
{
    // With --device the tool makes two calls, so the first response answers the sign-in and the
    // second the leaderboard request. Swapped, the login would get a list without a token.
    Server.Enqueue({200, "OK", {}, std::string(R"({"token":"tk","User":)") + User + "}"});
    Server.Enqueue({200, "OK", {}, std::string("[{\"User\":") + User + R"(,"RaceTime":65432}])"});
    const ToolRun run = Tools("api top 4 3 10 --device d1 " + ServerArg());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Target, "/api/GhostRace/TopForTournament?tournamentId=4&trackId=3&count=10");
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer tk");
    const auto json = nlohmann::json::parse(run.Out);
    // The server sends whole thousandths of a second: 65432 must come out as 65.432, with a little
    // room for rounding.
    EXPECT_NEAR(json[0]["RaceTime"].get<double>(), 65.432, 1e-4);
}

TEST_F(ApiCommandsTest, TournamentMasksTheJoinSecret)
{
    Server.Enqueue({200,
                    "OK",
                    {},
                    R"({"Id":9,"Name":"Cup","Pwd":"XK2","DeepLink":"montaro://open?tournamentPwd=XK2"})"});
    const ToolRun run = Tools("api tournament --secret XK2 " + ServerArg());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(Server.Requests().at(0).Target, "/api/Tournament/GetTournamentWithSecret?secret=XK2");
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["Name"], "Cup");
    EXPECT_EQ(json["Pwd"], "***");
    EXPECT_EQ(json["DeepLink"], "montaro://open?tournamentPwd=***");
}

TEST_F(ApiCommandsTest, GhostsSummariseTheirRecords)
{
    // Four base64 characters carry three bytes, far too few for a packed ghost. The entry must
    // still be listed, with its size and an error text, and the run must succeed.
    Server.Enqueue(
        {200, "OK", {}, std::string("[{\"User\":") + User + R"(,"RaceTime":1,"GhostData":"AQID"}])"});
    const ToolRun run = Tools("api ghosts 3 2 1 " + ServerArg());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // COUNT was left out on the command line, so its default of 7 is sent.
    EXPECT_EQ(Server.Requests().at(0).Target,
              "/api/GhostRace/SparringForTrackVariant?trackID=3&trackVariantID=2&tournamentId=1&count=7");
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json[0]["GhostDataBytes"], 3);
    EXPECT_NE(json[0]["GhostError"].get<std::string>().find("GZIP"), std::string::npos);
}

TEST_F(ApiCommandsTest, FailuresAndBadArgumentsExitNonZero)
{
    Server.Enqueue({404, "Not Found", {}, "no such tournament"});
    const ToolRun missing = Tools("api tournament 5 " + ServerArg());
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("the server call failed"), std::string::npos) << missing.Err;

    // Plain http to a host that is not loopback is refused as a usage error, with exit code 2
    // where a failed call gives 1.
    const ToolRun insecure = Tools("api tournament 5 --server http://example.com/api/");
    EXPECT_EQ(insecure.Exit, 2);
    EXPECT_NE(insecure.Err.find("loopback"), std::string::npos) << insecure.Err;
    EXPECT_EQ(Tools("api top four 3 " + ServerArg()).Exit, 2);
    EXPECT_EQ(Tools("api tournament 5 --public " + ServerArg()).Exit, 2);
    // Only the 404 run reached this server: the word "four" and the ID combined with --public are
    // refused before a request is made.
    EXPECT_EQ(Server.RequestCount(), 1u);
}
