/*
 * Runs a real server process and plays the clients that a well-behaved one never is. The
 * connection tests open Raw sockets to hold, drip or flood requests, then use the fixture's
 * ordinary Get to see that the server still answers. The upload tests repeat posts under one key
 * and embed odd racer names, reading the results back through the API. The last test restarts a
 * database under a running server. The three aliases name the same fixture, so each suite can be
 * instantiated with its own back-ends.
 */
#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/platform/Base64.h"
#include "tests/server/PostgresCluster.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ServerTests
{
namespace
{
using Clock = std::chrono::steady_clock;

// Reads the resident memory of another process from its status file in /proc. The number follows
// the six characters of the label, and stoul skips the blanks before it and stops at the unit, so
// "VmRSS:   5120 kB" gives 5120. The result is 0 when the file cannot be opened or has no such
// line.
size_t ResidentKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoul(line.substr(6));
    return 0;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

using HostileClients = ServerFixture;
using Uploads = ServerFixture;
using DatabaseRestart = ServerFixture;

TEST_P(HostileClients, SlowAndIdleFloodsDoNotDelayAWellBehavedClient)
{
    // 1 000 connections from four other addresses: silent, dripping headers, or stalled in a body.
    const char* sources[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    // Raw can be neither copied nor moved, so the vector holds pointers. It must live until the
    // end of the test, because destroying an entry closes its socket and ends that part of the
    // flood.
    std::vector<std::unique_ptr<Raw>> flood;
    for (int i = 0; i < 1000; ++i)
    {
        auto c = std::make_unique<Raw>(Server->Port(), sources[i % 4]);
        ASSERT_TRUE(c->Connected()) << i;
        // The remainder picks the kind: 0 sends nothing, 1 leaves a header line open, 2 promises
        // 1000 body bytes and sends one. No request in the flood is ever complete. Each source
        // address ends up with 250 connections.
        if (i % 3 == 1)
            c->Send("GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ");
        else if (i % 3 == 2)
            c->Send("POST /api/GhostRace HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{");
        flood.push_back(std::move(c));
    }
    // Each Get opens a new connection, so a probe measures the accept as well as the answer. With
    // 21 sorted probes, index 10 is the median, with ten on either side.
    std::vector<double> probes;
    for (int i = 0; i < 21; ++i)
    {
        const auto start = Clock::now();
        const auto reply = Get("/healthz");
        probes.push_back(Milliseconds(Clock::now() - start));
        ASSERT_EQ(reply.Status, 200) << reply.Body;
    }
    std::sort(probes.begin(), probes.end());
    // A starved server answers in seconds or not at all. The goal is 100 ms; the slowest probe gets
    // more room, since a sanitizer build beside the rest of the suite can be descheduled that long.
    EXPECT_LT(probes[probes.size() / 2], 100.0) << "median probe beside the flood";
    EXPECT_LT(probes.back(), 1000.0) << "slowest probe beside the flood";
    EXPECT_EQ(Login("device-A").Id, 1u);
}

TEST_P(HostileClients, ARequestMustArriveWholeWithinItsDeadline)
{
    StopServer();
    // The fixture has already started a server with its usual options, so that one is stopped
    // first and a new one gets the short deadline on the same database.
    StartServer({"--request-timeout", "1"});
    // One header byte every 100 ms never lets a per-read timeout fire; the request's deadline does.
    Raw slow(Server->Port());
    slow.Send("GET /healthz HTTP/1.1\r\n");
    const auto start = Clock::now();
    bool closed = false;
    for (int i = 0; i < 30 && !closed; ++i)
    {
        // A send can still succeed just after the server has closed; it fails once the reset has
        // come back. The loop therefore ends a little later than the close itself.
        closed = !slow.Send("X");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(closed || slow.ClosedByServer());
    // The deadline is 1 s, and the rest is slack. A server that never closed would keep the loop
    // going for 30 rounds of 100 ms, about 3 s, and miss this bound.
    EXPECT_LT(Milliseconds(Clock::now() - start), 2500.0);
}

TEST_P(HostileClients, ConnectionsPerAddressAreCapped)
{
    StopServer();
    StartServer({"--max-connections-per-address", "8"});
    // These eight stay open and silent, filling the whole allowance of 127.0.0.2.
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(std::make_unique<Raw>(Server->Port(), "127.0.0.2"));
    Raw ninth(Server->Port(), "127.0.0.2");
    // The ninth connection has sent nothing, so the 503 has to come from the connection itself and
    // not from a request.
    EXPECT_EQ(ninth.Status(), 503);
    // Another address is not affected, and a closed connection gives its place back.
    EXPECT_EQ(Get("/healthz").Status, 200);
    held.pop_back();
    // The server learns of the closed socket a moment later; without the pause the next connection
    // could arrive while the old one is still counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Raw again(Server->Port(), "127.0.0.2");
    again.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(again.Status(), 200);
}

TEST_P(HostileClients, HeaderFloodsAreRefusedWithMemoryUnchanged)
{
    const std::string start = "GET /healthz HTTP/1.1\r\nHost: x\r\n";
    std::string manyLines = start;
    // Each line is 13 bytes plus its number, so a million of them come to about 19 MB. Eight such
    // requests held in memory together would go far past the growth allowed below.
    for (int i = 0; i < 1000000; ++i)
        manyLines += "X-Flood-" + std::to_string(i) + ": v\r\n";
    manyLines += "\r\n";
    // 200 lines of 7 to 9 bytes make less than 2 KB, so it is the number of headers that must be
    // refused here, not their size.
    std::string manySmall = start;
    for (int i = 0; i < 200; ++i)
        manySmall += "X" + std::to_string(i) + ": v\r\n";
    manySmall += "\r\n";
    // The opposite case: few headers, but one whose value alone is 20000 bytes.
    const std::string oneLong = start + "X-Long: " + std::string(20000, 'a') + "\r\n\r\n";

    // Grown once by a first request, so what follows shows only what the floods add.
    EXPECT_EQ(Get("/healthz").Status, 200);
    const size_t before = ResidentKiB(Server->Pid());
    for (const std::string* flood : {&std::as_const(manySmall), &std::as_const(oneLong)})
    {
        Raw c(Server->Port());
        c.Send(*flood);
        EXPECT_EQ(c.Status(), 431);
    }
    // Eight 14 MB requests at once: each is refused after its first kilobytes.
    std::vector<std::thread> senders;
    // Sized before the threads start, so each thread writes its own element and no lock is needed.
    // An element left at 0 means the connection ended without an answer.
    std::vector<int> statuses(8, 0);
    for (int i = 0; i < 8; ++i)
        senders.emplace_back(
            [&, i]
            {
                Raw c(Server->Port());
                // The refusal comes while most of the request is still unsent. Sending from a
                // second thread lets this one read the status at once, even if the send blocks or
                // fails.
                std::thread push([&] { c.Send(manyLines); });
                statuses[static_cast<size_t>(i)] = c.Status();
                // The sender uses c and must finish before c goes out of scope and closes the
                // socket.
                push.join();
            });
    for (auto& t : senders)
        t.join();
    for (const int status : statuses)
        EXPECT_EQ(status, 431);
    EXPECT_EQ(Get("/healthz").Status, 200);
    const size_t after = ResidentKiB(Server->Pid());
    // Up to 16 MiB of growth is accepted, counted in KiB as ResidentKiB returns it.
    EXPECT_LT(after, before + 16 * 1024) << before << " KiB before, " << after << " KiB after";
}

INSTANTIATE_TEST_SUITE_P(Front, HostileClients, testing::Values(Backend::Sqlite), BackendName);

// The fixture's Post cannot add a header, so this posts an upload with an Idempotency-Key. An
// empty key sends no such header, and a transport failure becomes status 0, which matches no
// expected code.
Reply PostWithKey(int port, const Session& s, const std::string& body, const std::string& key)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(15, 0);
    httplib::Headers headers{{"Authorization", "Bearer " + s.Token}};
    if (!key.empty())
        headers.emplace("Idempotency-Key", key);
    auto res = client.Post("/api/GhostRace", headers, body, "application/json; charset=utf-8");
    return res ? Reply{res->status, res->body} : Reply{0, "transport error"};
}

TEST_P(Uploads, ARepeatedUploadWithTheSameKeyIsStoredOnce)
{
    const auto a = Login("device-A");
    // The body gives the time in milliseconds and the ghost in seconds: 65432 and 65.432 are the
    // same race.
    const std::string body = ServerFixture::UploadBody(a.Id, 1, 0, 1, 65432, Ghost(a.Id, 65.432f));
    const std::string key = "3f2b8c1e-7d4a-4e6b-9a2c-5b1d0e8f7a63";
    const auto first = PostWithKey(Server->Port(), a, body, key);
    ASSERT_EQ(first.Status, 200) << first.Body;
    EXPECT_EQ(first.Body, R"({"RunId":1,"NewBest":true,"Count":1})");
    // The answer was lost, the game sends again: the first answer, nothing stored.
    EXPECT_EQ(PostWithKey(Server->Port(), a, body, key).Body, first.Body);
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1", a.Token).Body,
              R"({"Count":1})");

    // Another run (another key) is stored; the same key of another user is that user's own.
    EXPECT_EQ(PostWithKey(Server->Port(), a, body, "second-run").Body,
              R"({"RunId":2,"NewBest":false,"Count":2})");
    // The key is the same but the user differs. Count starts at 1 again for this user, while RunId
    // 3 shows that the repeated post above used up no run number.
    const auto b = Login("device-B");
    const auto theirs = PostWithKey(Server->Port(), b,
                                    ServerFixture::UploadBody(b.Id, 1, 0, 1, 60000, Ghost(b.Id, 60.0f)), key);
    EXPECT_EQ(theirs.Body, R"({"RunId":3,"NewBest":true,"Count":1})");

    // A malformed key and one of 65 characters are refused outright. The count below stays at 2,
    // so neither upload was stored without its key.
    EXPECT_EQ(PostWithKey(Server->Port(), a, body, "not a key; DROP TABLE runs").Status, 400);
    EXPECT_EQ(PostWithKey(Server->Port(), a, body, std::string(65, 'k')).Status, 400);
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1", a.Token).Body,
              R"({"Count":2})");
}

TEST_P(Uploads, GhostRacerNamesAreHeldToTheNameRules)
{
    const auto b = Login("device-B");
    // One racer name as the client writes it into the ghost, and the name others must then
    // receive. Direction marks and outer blanks are removed, while a broken or overlong name is
    // replaced as a whole.
    struct Case
    {
        std::string Embedded;
        std::string Served; // "" = the uploader's stored name
    };
    std::string invalid;
    for (int i = 0; i < 1365; ++i)
        invalid += "\xC3\x28\xE2\x80\xAE"; // a broken sequence and U+202E, about 4 KB
    const Case cases[] = {
        {invalid, ""},
        {"Ann\xE2\x80\xAEnnA", "AnnnnA"},
        {"  Racer  ", "Racer"},
        {std::string(40, 'x'), ""},
    };
    int device = 0;
    for (const auto& c : cases)
    {
        const auto racer = Login("racer-" + std::to_string(++device));
        // Each racer is 1 ms slower than the one before, and the ghost carries the same time:
        // device 1 posts 50001 ms with a ghost of 50.001 s.
        ASSERT_EQ(Post("/api/GhostRace",
                       UploadBody(racer.Id, 1, 0, 1, 50000 + device,
                                  Ghost(racer.Id, (50000.0f + device) / 1000, 8, c.Embedded)),
                       racer.Token)
                      .Status,
                  200);
        const auto top = nlohmann::json::parse(
            Get("/api/GhostRace/TopForTrackVariant?trackID=1&trackVariantID=0&includeGhostData=true", b.Token)
                .Body);
        // The checks sit inside a search, so without this flag a racer missing from the list would
        // pass unnoticed.
        bool found = false;
        for (const auto& entry : top)
        {
            if (entry["User"]["Id"].get<uint64_t>() != racer.Id)
                continue;
            found = true;
            const auto bytes = Runtime::Base64::Decode(entry["GhostData"].get<std::string>());
            ASSERT_TRUE(bytes);
            const auto record = GhostRecordFileData::Parse(bytes.Value());
            ASSERT_TRUE(record);
            EXPECT_EQ(record->RacerName, c.Served.empty() ? "Player" + std::to_string(racer.Id) : c.Served);
            // The eight frames that were uploaded must still be there after the name has been
            // changed.
            EXPECT_EQ(record->Frames.size(), 8u);
        }
        EXPECT_TRUE(found) << device;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Uploads, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// Uses a cluster of its own, since restarting the shared one would disturb a server that other
// tests rely on and that runs without fsync.
TEST_P(DatabaseRestart, ARestartedDatabaseCostsNoRequest)
{
    std::unique_ptr<PostgresCluster> cluster;
    try
    {
        cluster = PostgresCluster::Start(true); // durable: an immediate stop loses nothing committed
    }
    catch (const std::exception& e)
    {
        GTEST_SKIP() << "no PostgreSQL cluster: " << e.what();
    }
    StopServer();
    // StartServer puts Database on the command line, so it has to be replaced while the server is
    // stopped and before the new one starts.
    Database = cluster->CreateDatabase();
    StartServer();
    const auto a = Login("device-A");
    // Fill the pool: eight requests at once, each on its own connection.
    const auto parallel = [&](int each)
    {
        std::vector<std::thread> threads;
        std::vector<int> failures(8, 0);
        for (size_t t = 0; t < 8; ++t)
            threads.emplace_back(
                [&, t]
                {
                    for (int i = 0; i < each; ++i)
                        if (Get("/api/User/getUserInfo?UserID=1", a.Token).Status != 200)
                            ++failures[t];
                });
        for (auto& t : threads)
            t.join();
        int sum = 0;
        for (const int f : failures)
            sum += f;
        return sum;
    };
    ASSERT_EQ(parallel(10), 0);
    cluster->Restart();
    // The restart has cut every pooled connection. These 24 requests succeed only if the server
    // replaces dead connections without passing the error on.
    EXPECT_EQ(parallel(3), 0);
    // A write must work as well, for a user created before the restart.
    EXPECT_EQ(Upload(a, 1, 0, 1, 61000).Status, 200);
    EXPECT_EQ(Get("/healthz").Status, 200) << Server->Output();
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseRestart, testing::Values(Backend::Postgres), BackendName);
} // namespace
} // namespace ServerTests
