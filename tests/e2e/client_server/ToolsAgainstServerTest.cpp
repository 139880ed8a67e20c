/*
 * Checks the command-line tools against a running server by comparing what they print with what
 * the game's own client code put there. Ann's side goes through the in-process handlers: sign in,
 * upload a run, create a tournament. Bo's side goes through montaro-tools, started as a separate
 * process for each command, with its JSON output parsed and compared. The steps build on each
 * other: the listings need Ann's upload, and the fetch by id needs the join by secret before it.
 */
#include "game/models/application/Tournament.h"
#include "game/online/TournamentsHttpHandler.h"
#include "runtime/platform/Files.h"
#include "tests/e2e/client_server/ClientServerFixture.h"
#include "tests/e2e/client_server/GameClient.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sys/wait.h>

namespace ClientServerTests
{
namespace
{
namespace App = Montaro::Models::Application;
using ServerTests::Backend;

struct ToolRun
{
    // Stays -1 when the command did not end with a normal exit, so it can't be mistaken for a real
    // exit code.
    int Exit = -1;
    std::string Out;
    std::string Err;
};

class ToolsAgainstServer : public ClientServerFixture
{
protected:
    // montaro-tools as its own process, against the same server.
    ToolRun Tools(const std::string& args)
    {
        // Each run overwrites the same two files, which is why their text is copied into the
        // ToolRun before returning. The arguments pass through a shell, so spaces split them and
        // special characters need quoting.
        const auto out = Dir.Path() / "tool.out";
        const auto err = Dir.Path() / "tool.err";
        const std::string command = (TestSupport::BuildDir() / "montaro-tools").string() + " " + args +
                                    " --server " + ApiBase() + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code: an exit with 1 typically arrives
        // as 256 and has to be unpacked.
        run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = Runtime::Files::ReadAllText(out).Value();
        run.Err = Runtime::Files::ReadAllText(err).Value();
        return run;
    }

    // Exceptions are off, so output that isn't JSON gives a discarded value, for which is_array()
    // is false.
    static nlohmann::json Parse(const ToolRun& run) { return nlohmann::json::parse(run.Out, nullptr, false); }
};

TEST_P(ToolsAgainstServer, ApiCommandsPrintWhatTheServerHolds)
{
    // Ann signs in from the game, races track 3 and opens a tournament on it.
    const auto ann = SignIn("phone-of-ann");
    ASSERT_TRUE(ann) << Errors();
    ASSERT_TRUE(UploadRun(3, 0, App::Tournament::GlobalID, ann->Profile->Id, 42.5f,
                          DrivenRun(ann->Profile->Id, 42.5f, 200)))
        << Errors();
    App::Tournament created;
    created.Name = "Tool night";
    created.TrackId = 3;
    created.From = Runtime::DateTime::UtcNow();
    // The window opens now and lasts an hour, which is what makes the Active status expected
    // further down hold.
    created.To = created.From.AddSeconds(3600);
    {
        // Local time is UTC here, so the wall clock above is already right.
        const char* old = std::getenv("TZ");
        // Copied before setenv, because changing the variable may invalidate the pointer getenv
        // returned.
        const std::string kept = old ? old : "";
        setenv("TZ", "UTC", 1);
        tzset();
        const auto secret =
            Await<std::string>([&](auto ok, auto failed)
                               { WebApi::TournamentsHttpHandler::CreateTournament(created, ok, failed); });
        // Put back before the assertion, since a failing ASSERT leaves the test at once and would
        // keep UTC for the tests after it.
        old ? setenv("TZ", kept.c_str(), 1) : unsetenv("TZ");
        tzset();
        ASSERT_TRUE(secret) << Errors();
        created.Pwd = *secret;
    }

    const ToolRun login = Tools("api login phone-of-ann");
    ASSERT_EQ(login.Exit, 0) << login.Err;
    const auto me = Parse(login);
    EXPECT_EQ(me["Id"], ann->Profile->Id);
    EXPECT_EQ(me["Username"], ann->Profile->Username());
    EXPECT_EQ(me["SignedIn"], true);
    EXPECT_EQ(login.Out.find(ann->Token), std::string::npos) << "the session token was printed";

    // Bo's view from another device.
    const ToolRun ghosts = Tools("api ghosts 3 0 1 --device tablet-of-bo");
    ASSERT_EQ(ghosts.Exit, 0) << ghosts.Err;
    const auto list = Parse(ghosts);
    ASSERT_TRUE(list.is_array()) << ghosts.Out;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["User"]["Id"], ann->Profile->Id);
    // The list entry carries milliseconds (42.5 s * 1000 = 42500), while the ghost inside it keeps
    // seconds.
    EXPECT_EQ(list[0]["RaceTime"], 42500);
    EXPECT_EQ(list[0]["Ghost"]["Frames"], 200);
    EXPECT_FLOAT_EQ(list[0]["Ghost"]["RaceTime"].get<float>(), 42.5f);

    const ToolRun top = Tools("api top 1 3 --device tablet-of-bo");
    ASSERT_EQ(top.Exit, 0) << top.Err;
    const auto board = Parse(top);
    ASSERT_EQ(board.size(), 1u) << top.Out;
    EXPECT_EQ(board[0]["User"]["Username"], ann->Profile->Username());
    EXPECT_FLOAT_EQ(board[0]["RaceTime"].get<float>(), 42.5f);

    const ToolRun joined = Tools("api tournament --secret " + created.Pwd + " --device tablet-of-bo");
    ASSERT_EQ(joined.Exit, 0) << joined.Err;
    const auto t = Parse(joined);
    EXPECT_EQ(t["Name"], "Tool night");
    EXPECT_EQ(t["TrackId"], 3);
    EXPECT_EQ(t["Status"], static_cast<int>(App::Tournament::Status::Active));
    EXPECT_EQ(t["Owner"]["Username"], ann->Profile->Username());
    EXPECT_EQ(joined.Out.find(created.Pwd), std::string::npos) << "the join secret was printed";
    // Having joined, Bo may fetch it by its id too.
    const ToolRun byId =
        Tools("api tournament " + std::to_string(t["Id"].get<uint64_t>()) + " --device tablet-of-bo");
    ASSERT_EQ(byId.Exit, 0) << byId.Err;
    EXPECT_EQ(Parse(byId)["Name"], "Tool night");

    // A server that refuses says so and exits non-zero.
    const ToolRun wrong = Tools("api tournament --secret ZZZZZZZZZZ --device tablet-of-bo");
    EXPECT_EQ(wrong.Exit, 1);
    EXPECT_NE(wrong.Err.find("failed"), std::string::npos) << wrong.Err;
}

INSTANTIATE_TEST_SUITE_P(Backends, ToolsAgainstServer, testing::Values(Backend::Sqlite, Backend::Postgres),
                         ServerTests::BackendName);
} // namespace
} // namespace ClientServerTests
