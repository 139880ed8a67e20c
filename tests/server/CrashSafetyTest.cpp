/*
 * Runs four uploaders against a live server, kills it while they post, and compares the run ids
 * the clients saw confirmed with the ids found in the store after a restart. The uploader threads
 * collect ids in one shared set under a mutex, so they are joined before the set is read without
 * the lock. The comparison goes one way: a run that was stored but whose answer got lost in the
 * kill is no failure.
 */
#include "server/store/SqliteConnection.h"
#include "tests/server/ServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <mutex>
#include <set>
#include <thread>

namespace ServerTests
{
namespace
{
using CrashSafety = ServerFixture;

// Clients upload in a loop while the server is killed with SIGKILL; after a restart every upload that
// was answered 200 must be there, and the database must open cleanly.
TEST_P(CrashSafety, EveryAcknowledgedUploadSurvivesKill9)
{
    constexpr int Clients = 4;
    std::vector<Session> users;
    for (int i = 0; i < Clients; ++i)
        users.push_back(Login("crash-device-" + std::to_string(i)));
    std::vector<std::string> bodies;
    for (int i = 0; i < Clients; ++i)
        bodies.push_back(UploadBody(users[i].Id, 1, 0, 1, 60000, Ghost(users[i].Id, 60.0f)));

    std::mutex mutex;
    std::set<uint64_t> acknowledged;
    std::atomic<bool> stop{false};
    const int port = Server->Port();
    std::vector<std::thread> clients;
    for (int i = 0; i < Clients; ++i)
        clients.emplace_back(
            [&, i]
            {
                httplib::Client client("127.0.0.1", port);
                client.set_read_timeout(5, 0);
                const httplib::Headers auth = {{"Authorization", "Bearer " + users[i].Token}};
                // Bounded: the kill comes after about a second; the loop ends when the server is gone.
                for (int n = 0; n < 100000 && !stop; ++n)
                {
                    auto res = client.Post("/api/GhostRace", auth, bodies[i], "application/json");
                    if (!res)
                        break;
                    if (res->status == 200)
                    {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(nlohmann::json::parse(res->body)["RunId"].get<uint64_t>());
                    }
                }
            });
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    Server->Signal(SIGKILL);
    // Death by signal is expected as 128 plus the signal number, here 128 + 9 = 137. The check
    // must not be a fatal one: returning before the joins below would destroy running threads,
    // which terminates the whole test program.
    EXPECT_EQ(Server->Wait(), 128 + SIGKILL);
    stop = true;
    for (auto& t : clients)
        t.join();
    Server.reset();
    ASSERT_GT(acknowledged.size(), 5u) << "the clients hardly uploaded before the kill";

    if (GetParam() == Backend::Sqlite)
    {
        // The first seven characters of Database are cut off to get what the connection opens. The
        // block closes this connection again before the server restarts.
        Montaro::Server::SqliteConnection check(Database.substr(7), "full");
        const auto rows = check.Query("PRAGMA integrity_check", {});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Text(0), "ok");
    }
    StartServer();
    EXPECT_EQ(Get("/healthz").Status, 200);
    std::set<uint64_t> stored;
    auto store = OpenStore();
    // Pages through all runs: the last id of a page is the starting point of the next, and an
    // empty page ends the loop.
    for (uint64_t after = 0;;)
    {
        const auto page = store->ListRuns(1000, after);
        if (page.empty())
            break;
        for (const auto& r : page)
            stored.insert(r.RunId);
        after = page.back().RunId;
    }
    for (uint64_t id : acknowledged)
        EXPECT_TRUE(stored.contains(id)) << "acknowledged run " << id << " was lost";
    // And the server goes on taking uploads.
    EXPECT_EQ(Upload(Login("crash-device-0"), 1, 0, 1, 59000).Status, 200);
}

INSTANTIATE_TEST_SUITE_P(Backends, CrashSafety, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace
} // namespace ServerTests
