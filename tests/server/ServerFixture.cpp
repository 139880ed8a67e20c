/*
 * Gives each test its own database, its own track table and a server process, and wraps the HTTP
 * calls the tests make. SetUp settles the database for the back-end under test, writes the table
 * and only then starts the server, which gets both on its command line. The request helpers build
 * on each other: Login goes through Get, and Upload combines Ghost and UploadBody and sends them
 * with Post. Every request looks up the port of the current Server, so tests may restart it in
 * between.
 */
#include "tests/server/ServerFixture.h"

#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/dto/RecordedTrackToUpload.h"
#include "tests/server/PostgresCluster.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>

namespace ServerTests
{
// Becomes the last part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
std::string BackendName(const testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

void ServerFixture::SetUp()
{
    // A server that refuses a body mid-upload closes the socket under the writing client.
    std::signal(SIGPIPE, SIG_IGN);
    if (GetParam() == Backend::Postgres)
    {
        std::string why;
        PostgresCluster* cluster = PostgresCluster::Shared(why);
        // Skipping here also skips the test body. TearDown still runs, with no server to stop.
        if (!cluster)
            GTEST_SKIP() << "PostgreSQL cases skipped: no test cluster could be started: " << why;
        Database = cluster->CreateDatabase();
    }
    else
        Database = "sqlite:" + (Dir.Path() / "montaro.db").string();
    // The temporary stream is closed at the end of the statement, so the table is complete on disk
    // before the server starts.
    std::ofstream(Dir.Path() / "1359388060") << RacesSheet;
    StartServer();
}

void ServerFixture::TearDown()
{
    StopServer();
}

// Options come in a fixed order: the fixture's own, then ExtraArgs, then those of this call. Port
// 0 lets the system choose, and the requests ask Server for the result.
void ServerFixture::StartServer(const std::vector<std::string>& extraArgs)
{
    // The fixture's runs are made up (a few frames, no course), so only their records are checked;
    // the course checks have their own tests.
    std::vector<std::string> args = {"--listen",          "127.0.0.1:0", "--db", Database,         "--tables",
                                     Dir.Path().string(), "--threads",   "8",    "--ghost-checks", "basic"};
    args.insert(args.end(), ExtraArgs.begin(), ExtraArgs.end());
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The new process is created before the old one is released, so a test that restarts the
    // server must call StopServer first or two servers would share the database for a moment.
    Server = std::make_unique<ServerProcess>(
        Dir.Path(), args, std::map<std::string, std::string>{{"MONTARO_SERVER_SECRET", TestSecret}});
}

void ServerFixture::StopServer()
{
    Server.reset();
}

static httplib::Headers AuthHeaders(const std::string& token)
{
    httplib::Headers h;
    if (!token.empty())
        h.emplace("Authorization", "Bearer " + token);
    return h;
}

// Uses a new client for each call and changes nothing in the fixture, so several threads may call
// it at once while the server is not being replaced. A failed transfer gives status 0 with the
// reason as body.
Reply ServerFixture::Get(const std::string& target, const std::string& token)
{
    httplib::Client client("127.0.0.1", Server->Port());
    client.set_read_timeout(15, 0);
    client.set_tcp_nodelay(true);
    auto res = client.Get(target.c_str(), AuthHeaders(token));
    if (!res)
        return Reply{0, "transport error " + httplib::to_string(res.error())};
    return Reply{res->status, res->body};
}

Reply ServerFixture::Post(const std::string& target, const std::string& body, const std::string& token)
{
    httplib::Client client("127.0.0.1", Server->Port());
    client.set_read_timeout(15, 0);
    client.set_tcp_nodelay(true);
    auto res = client.Post(target.c_str(), AuthHeaders(token), body, "application/json; charset=utf-8");
    if (!res)
        return Reply{0, "transport error " + httplib::to_string(res.error())};
    return Reply{res->status, res->body};
}

// Throws on failure because GoogleTest's ASSERT macros cannot be used in a function that returns a
// value; the exception fails the test all the same.
Session ServerFixture::Login(const std::string& device)
{
    const auto reply =
        Get("/api/User/auth?LoginType=Device&Token=" + httplib::detail::encode_query_param(device));
    if (reply.Status != 200)
        throw std::runtime_error("login failed: " + std::to_string(reply.Status) + " " + reply.Body);
    const auto j = nlohmann::json::parse(reply.Body);
    return Session{j["User"]["Id"].get<uint64_t>(), j["token"].get<std::string>(), reply.Body};
}

// Builds a record whose frames follow a simple line and do not depend on the race time. Frame 3,
// for example, is at 0.75 s, at position (3, 0.5, 6) and turned by 30 degrees.
std::vector<uint8_t> ServerFixture::Ghost(uint64_t racerId, float raceTimeSeconds, int frames,
                                          const std::string& racerName)
{
    GhostRecordFileData record;
    record.RacerId = static_cast<int>(static_cast<uint32_t>(racerId));
    record.RacerName = racerName;
    record.RacerNumberData = 0x0101010101000000ull;
    record.CarId = 1;
    record.RaceTime = raceTimeSeconds;
    for (int i = 0; i < frames; ++i)
    {
        GhostMovementFrame f;
        f.Time = 0.25f * static_cast<float>(i);
        f.Position = {static_cast<float>(i), 0.5f, static_cast<float>(i) * 2.0f};
        // The angle wraps after 36 frames, so it stays from 0 to 350.
        f.RotationEuler = {0.0f, static_cast<float>(i * 10 % 360), 0.0f};
        record.Frames.push_back(f);
    }
    return GhostRecordFileData::GetFormatedData(record);
}

// The user ID in the body is independent of the token sent with it, so a caller can also make the
// two disagree. The tournament is cut to 32 bits.
std::string ServerFixture::UploadBody(uint64_t userId, uint32_t track, uint32_t variant, uint64_t tournament,
                                      uint64_t timeMs, const std::vector<uint8_t>& ghost)
{
    Montaro::Models::DTO::RecordedTrackToUpload up;
    up.UserId = userId;
    up.TrackId = track;
    up.TrackVariantId = variant;
    up.TournamentId = static_cast<uint32_t>(tournament);
    up.RaceTime = timeMs;
    up.GhostData = ghost;
    return Montaro::Models::DTO::Json::Serialize(up);
}

// The ghost's time is derived from the posted one, so both agree: 61000 ms becomes 61.0 s. The
// division is done in double and rounded to float once.
Reply ServerFixture::Upload(const Session& s, uint32_t track, uint32_t variant, uint64_t tournament,
                            uint64_t timeMs)
{
    return Post("/api/GhostRace",
                UploadBody(s.Id, track, variant, tournament, timeMs,
                           Ghost(s.Id, static_cast<float>(static_cast<double>(timeMs) / 1000.0))),
                s.Token);
}

std::unique_ptr<Montaro::Server::IStore> ServerFixture::OpenStore()
{
    // The full qualification is needed, as the plain name would find this member function.
    return Montaro::Server::OpenStore(Database, 2, "full");
}
} // namespace ServerTests
