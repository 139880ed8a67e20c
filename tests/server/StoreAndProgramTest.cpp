/*
 * Checks what the store and the program's command line do across process boundaries: reopening a
 * database, admin commands run beside the server, refused starts and a schema that is too new.
 * Commands run as separate processes on the same Database the server uses, so what one writes is
 * then looked for through the other. The StoreAndProgram tests run once per backend; the schema
 * test stands alone on SQLite.
 */
#include "server/store/SqliteConnection.h"
#include "tests/server/ServerFixture.h"

#include <fstream>

namespace ServerTests
{
namespace
{
using Montaro::Server::GlobalTournamentId;
using StoreAndProgram = ServerFixture;

// The handle is dropped before the restart, so the last check reads through a new connection after
// a new server has opened the database. A size of 1 shows that the second start did not add
// another global tournament.
TEST_P(StoreAndProgram, FreshDatabaseHasTheGlobalTournamentAndReopensAtTheSameVersion)
{
    auto store = OpenStore();
    EXPECT_EQ(store->SchemaVersion(), 3);
    const auto global = store->FindTournament(GlobalTournamentId);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->Name, "GLOBAL");
    EXPECT_FALSE(global->Owner);
    store.reset();
    StopServer();
    StartServer();
    EXPECT_EQ(OpenStore()->ListTournaments(10, 0).size(), 1u);
}

// The new tournament gets ID 2 because the global one already holds 1. Exit codes tell failures
// apart: 1 for a value that is refused (track 99), 2 for a command that does not exist.
TEST_P(StoreAndProgram, AdminCommandsCreateAndList)
{
    const std::map<std::string, std::string> env;
    std::string out;
    ASSERT_EQ(ServerProcess::RunToEnd({"admin", "create-tournament", "--db", Database, "--tables",
                                       Dir.Path().string(), "--name", "Winter Open", "--track", "3", "--to",
                                       "2099-01-01T00:00:00Z", "--races", "10"},
                                      env, out),
              0)
        << out;
    EXPECT_NE(out.find("id\t2\nsecret\t"), std::string::npos) << out;
    EXPECT_NE(out.find("deeplink\tmontaro://tournament?tournamentPwd="), std::string::npos);

    // Creates the first user, which the "users" listing below expects as ID 1.
    Login("device-A");
    ASSERT_EQ(ServerProcess::RunToEnd({"admin", "tournaments", "--db", Database}, env, out), 0) << out;
    EXPECT_NE(out.find("2\tWinter Open\t"), std::string::npos) << out;
    EXPECT_NE(out.find("\t3\tyes\t10\t0\t-"), std::string::npos) << out;
    ASSERT_EQ(ServerProcess::RunToEnd({"admin", "users", "--db", Database}, env, out), 0);
    EXPECT_NE(out.find("1\tPlayer1\t"), std::string::npos) << out;
    // Nothing has been uploaded, so the output is the header line alone and can be compared whole.
    ASSERT_EQ(ServerProcess::RunToEnd({"admin", "runs", "--db", Database}, env, out), 0);
    EXPECT_EQ(out, "id\tuser\ttournament\ttrack\tvariant\ttime_ms\tuploaded\n");

    EXPECT_EQ(ServerProcess::RunToEnd({"admin", "create-tournament", "--db", Database, "--tables",
                                       Dir.Path().string(), "--name", "X", "--track", "99", "--to",
                                       "2099-01-01T00:00:00Z"},
                                      env, out),
              1);
    EXPECT_EQ(ServerProcess::RunToEnd({"admin", "frobnicate", "--db", Database}, env, out), 2);
    // Help and mistyped commands touch no database, not even the default file in the working folder.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"admin", "help"}, std::vector<std::string>{"admin", "--help"}})
    {
        EXPECT_EQ(ServerProcess::RunToEnd(args, env, out), 0) << out;
        EXPECT_NE(out.find("create-tournament"), std::string::npos) << out;
    }
    EXPECT_EQ(ServerProcess::RunToEnd({"admin", "frobnicate"}, env, out), 2);
    // The child inherits the test's working folder, so a relative default path would show up here.
    EXPECT_FALSE(std::filesystem::exists("montaro-server.db"));

    const auto list = Get("/api/Tournament/GetPublicTournaments", Login("device-A").Token);
    EXPECT_NE(list.Body.find("\"Name\":\"Winter Open\""), std::string::npos) << list.Body;
}

// Spawn strips inherited MONTARO_SERVER_ variables, so the map passed here alone decides which
// secret the environment holds. The value has 9 bytes where the message asks for 32.
TEST_P(StoreAndProgram, StartIsRefusedWithoutAUsableSecret)
{
    std::string out;
    const std::vector<std::string> args = {"--listen", "127.0.0.1:0",       "--db",           Database,
                                           "--tables", Dir.Path().string(), "--ghost-checks", "basic"};
    EXPECT_EQ(ServerProcess::RunToEnd(args, {{"MONTARO_SERVER_SECRET", "too-short"}}, out), 1);
    EXPECT_NE(out.find("shorter than 32 bytes"), std::string::npos) << out;
    EXPECT_EQ(out.find("too-short"), std::string::npos) << "the secret itself is never printed";
    // With no secret at all, the refusal is expected of Postgres only; SQLite is not tried here.
    if (GetParam() == Backend::Postgres)
    {
        EXPECT_EQ(ServerProcess::RunToEnd(args, {}, out), 1);
        EXPECT_NE(out.find("no signing secret"), std::string::npos) << out;
    }
}

// The first OpenStore creates the schema, then a row claims version 99, far above the 3 a fresh
// store reports. The inner scope closes the raw connection before the second open, which has to
// throw StoreError.
TEST(StoreSchema, ADatabaseFromANewerServerIsRefused)
{
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "new.db").string();
    Montaro::Server::OpenStore("sqlite:" + path, 1, "full");
    {
        Montaro::Server::SqliteConnection c(path, "full");
        c.Execute("INSERT INTO schema_migrations(version, applied_ms) VALUES(99, 0)");
    }
    try
    {
        Montaro::Server::OpenStore("sqlite:" + path, 1, "full");
        FAIL() << "opened a newer schema";
    }
    catch (const Montaro::Server::StoreError& e)
    {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreAndProgram, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace
} // namespace ServerTests
