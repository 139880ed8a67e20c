/*
 * Tests the server's course check from end to end, with real runs and with forgeries made from
 * them. The game drives each released race by autopilot and uploads the result, which must be
 * accepted. A second player then downloads the run of race 1, alters copies of it and uploads them
 * through the same API call. The test reads the replies, the public board and the operator's
 * listing to see that the altered runs are refused with a reason and the unaltered one is taken.
 * The order matters, since the forgeries need the autopilot's upload and the listing needs the
 * refusals.
 */
#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/platform/Base64.h"
#include "server/content/RaceCourses.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Montaro::Server::RaceCourses;
using Montaro::Server::TrackCatalog;
using Runtime::Vector3;
using TestSupport::ReadText;
using TestSupport::RunProgram;

class Server : public TestSupport::ServerProgram
{
public:
    explicit Server(const std::filesystem::path& folder)
        : ServerProgram(folder, "e2e-course-checks-secret-0123456789abcdefghij")
    {
    }
};

// An Id of 0 stands for a failed sign-in; callers must check it before using the token.
struct Player
{
    uint64_t Id = 0;
    std::string Token;
};

Player SignIn(httplib::Client& api, const std::string& device)
{
    const auto reply = api.Get("/api/User/auth?LoginType=Device&Token=" + device);
    if (!reply || reply->status != 200)
        return {};
    const auto json = nlohmann::json::parse(reply->body);
    return {json["User"]["Id"].get<uint64_t>(), json["token"].get<std::string>()};
}

httplib::Headers As(const Player& p)
{
    return {{"Authorization", "Bearer " + p.Token}};
}

// The run uploaded as `player`: the record made theirs, its time as the game sends it.
httplib::Result Upload(httplib::Client& api, const Player& player, uint32_t race, uint32_t variant,
                       GhostRecordFileData record)
{
    // The record holds the low 32 bits of the id, while UserId in the body below carries all 64.
    record.RacerId = static_cast<int>(static_cast<uint32_t>(player.Id));
    // The time is sent as whole milliseconds with the fraction cut off, so 61.2345 s goes out as
    // 61234. GhostData is binary and needs Base64 to travel inside JSON.
    const nlohmann::json body = {
        {"UserId", player.Id},
        {"TrackId", race},
        {"TrackVariantId", variant},
        {"TournamentId", 1},
        {"RaceTime", static_cast<uint64_t>(static_cast<double>(record.RaceTime) * 1000.0)},
        {"GhostData", Runtime::Base64::Encode(GhostRecordFileData::GetFormatedData(record))}};
    return api.Post("/api/GhostRace", As(player), body.dump(), "application/json");
}

// Frames near `place` pushed aside, fading in and out over 60 m, so the car goes round the gate.
void GoAround(GhostRecordFileData& record, const TrackGate& gate)
{
    // Perpendicular to both up and the gate's direction, so the push is sideways and keeps the
    // car's height.
    const Vector3 aside = Vector3::Cross(Vector3::Up(), gate.Forward).Normalized();
    for (auto& f : record.Frames)
    {
        // At the gate a frame moves 40 m, at 30 m away it moves 20 m, and at 60 m nothing. The
        // fade keeps neighbouring frames close together, so the run is refused for the missed gate
        // and not for a jump.
        const float away = Vector3::Distance(f.Position, gate.Position);
        if (away < 60.0f)
            f.Position = f.Position + aside * (40.0f * (1.0f - away / 60.0f));
    }
}
} // namespace

// Every race of the game, driven whole by the autopilot, is taken by the server's course check;
// forgeries made from such a run are kept as rejected with their reasons and reach no board.
TEST(CourseCheck, AutopilotRunsPassAndForgeriesOfThemAreRejected)
{
    // Declared before the server so that it is destroyed after it, as the server's files live in
    // this folder.
    TestSupport::TempDir folder;
    Server server(folder.Path());
    ASSERT_NE(server.Port(), 0) << server.Log();
    // Without the check switched on, the accepted runs below would prove nothing.
    ASSERT_NE(server.Log().find("runs checked against their courses"), std::string::npos) << server.Log();
    const auto content = TestSupport::SourceDir() / "content";
    const auto races = TrackCatalog::FromFolder(content / "SpreadsheetsData");
    // The test loads the courses itself to learn where the gates are, which the shortcut forgery
    // needs.
    const auto courses = RaceCourses::Load(races, content / "tracks", content / "SpreadsheetsData");
    const std::string program = (TestSupport::BuildDir() / "montaro").string();

    int driven = 0;
    // Each race gets its own data folder, report and log. A race is skipped only when the program
    // says it isn't released; other failures end the test with the log.
    for (const auto& [race, variant] : races.Tracks())
    {
        SCOPED_TRACE("race " + std::to_string(race));
        const auto name = std::to_string(race);
        const auto report = folder.Path() / ("report" + name + ".json");
        const int status =
            RunProgram({program, "--headless", "--data-dir", (folder.Path() / ("device" + name)).string(),
                        "--race", name, "--server", server.Url(), "--report", report.string()},
                       folder.Path() / ("out" + name + ".log"));
        const std::string out = ReadText(folder.Path() / ("out" + name + ".log"));
        if (status != 0 && out.find("among the released races") != std::string::npos)
            continue; // in the sheet, not yet in the game
        ASSERT_EQ(status, 0) << out;
        ++driven;
        const auto json = nlohmann::json::parse(ReadText(report));
        ASSERT_TRUE(json.value("Finished", false));
        EXPECT_TRUE(json.value("Uploaded", false)) << server.Log();
    }

    // Guards against a loop that skipped nearly everything and so passed without testing much.
    EXPECT_GE(driven, 6);

    httplib::Client api("127.0.0.1", server.Port());
    const Player forger = SignIn(api, "e2e-forger");
    ASSERT_NE(forger.Id, 0u);
    // Race 1's autopilot run, as any player downloads it to race against.
    const auto sparring =
        api.Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=7",
                As(forger));
    ASSERT_TRUE(sparring && sparring->status == 200);
    const auto ghosts = nlohmann::json::parse(sparring->body);
    // Only the autopilot has driven race 1 so far, so its run must be the single one offered.
    ASSERT_EQ(ghosts.size(), 1u) << sparring->body;
    const auto bytes = Runtime::Base64::Decode(ghosts[0]["GhostData"].get<std::string>());
    ASSERT_TRUE(bytes);
    const auto real = GhostRecordFileData::Parse(bytes.Value());
    ASSERT_TRUE(real);
    const auto& gates = courses.GatesOf(1);

    // Make alters a copy of the real run in place, and Reason is the text the server must give for
    // refusing it.
    struct Forgery
    {
        const char* Name;
        std::function<void(GhostRecordFileData&)> Make;
        const char* Reason;
    };
    const std::vector<Forgery> forgeries = {
        {"a teleport",
         [](GhostRecordFileData& r)
         {
             // A stretch of road left out while the clock runs on: one frame jumps far ahead.
             const size_t from = r.Frames.size() / 3;
             // Positions move but times stay. With 300 frames, frame 100 takes the place of frame
             // 140 and the loop stops after frame 259. Sources lie ahead of the writes, so they
             // are still unaltered when read. Adding 40 to i, rather than subtracting it from the
             // size, avoids unsigned wrap-around on short records.
             for (size_t i = from; i + 40 < r.Frames.size(); ++i)
                 r.Frames[i].Position = r.Frames[i + 40].Position;
         },
         "the car jumps"},
        {"a shortcut past checkpoint 2", [&](GhostRecordFileData& r) { GoAround(r, gates[2]); },
         "misses checkpoint 2"},
        {"a run three times as fast",
         [](GhostRecordFileData& r)
         {
             // Frame times and race time shrink by the same factor, 60 s to 20 s, so the record
             // still agrees with itself and only its speed gives it away.
             for (auto& f : r.Frames)
                 f.Time /= 3.0f;
             r.RaceTime /= 3.0f;
         },
         "faster than any car can"},
    };
    for (const auto& forgery : forgeries)
    {
        SCOPED_TRACE(forgery.Name);
        // A fresh copy each time, so one forgery's changes don't leak into the next and blur the
        // reason.
        GhostRecordFileData forged = *real;
        forgery.Make(forged);
        const auto reply = Upload(api, forger, 1, 0, forged);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 422);
        EXPECT_NE(reply->body.find(forgery.Reason), std::string::npos) << reply->body;
    }
    // The real frames pass the same way in.
    const auto copy = Upload(api, forger, 1, 0, *real);
    // This is the control: same player, same upload path, no changes. Its success shows that the
    // refusals came from the alterations and not from the account or the re-encoding.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->status, 200) << copy->body;

    // The board holds the two real runs, the operator sees the three forgeries and why.
    const auto top = api.Get("/api/GhostRace/TopForTournament?tournamentId=1&trackId=1&count=50", As(forger));
    ASSERT_TRUE(top && top->status == 200);
    const auto entries = nlohmann::json::parse(top->body);
    // One entry is the autopilot's and the other the forger's unaltered copy; a third would mean
    // that a refused run had reached the board.
    ASSERT_EQ(entries.size(), 2u) << top->body;
    for (const auto& e : entries)
        EXPECT_NEAR(e["RaceTime"].get<double>(), real->RaceTime * 1000.0, 2.0);

    const auto listing = folder.Path() / "rejected.txt";
    // The admin command opens the server's database file directly instead of asking over HTTP.
    ASSERT_EQ(RunProgram({(TestSupport::BuildDir() / "montaro-server").string(), "admin", "runs",
                          "--rejected", "--db", "sqlite:" + (folder.Path() / "server.db").string()},
                         listing),
              0)
        << ReadText(listing);
    const std::string text = ReadText(listing);
    for (const auto& forgery : forgeries)
        EXPECT_NE(text.find(forgery.Reason), std::string::npos) << text;
    // Ties the refusals to the forger's account and to the race and variant uploaded. The tabs on
    // both sides keep the id from matching part of a longer number.
    EXPECT_NE(text.find("\t" + std::to_string(forger.Id) + "\t1\t1\t0\t"), std::string::npos) << text;
}
