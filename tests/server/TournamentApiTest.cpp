/*
 * Drives the tournament endpoints over HTTP against a running server: creating, joining by secret,
 * listing, uploading runs and slowing down guesses. Create goes through the API as a client would,
 * while Arrange writes through the store to reach states the API refuses. Expected IDs and counts
 * rely on a database that starts with only the global tournament, ID 1, so the first one a test
 * makes is 2. Each test runs once per backend.
 */
#include "runtime/platform/DateTime.h"
#include "tests/server/ServerFixture.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace ServerTests
{
namespace
{
using Montaro::Server::TournamentRecord;
using Runtime::DateTime;

class TournamentApi : public ServerFixture
{
protected:
    // Checks nothing itself, so CreationIsBounded can use it to build bodies that the server must
    // refuse.
    std::string CreateBody(const std::string& name, DateTime from, DateTime to, uint32_t races,
                           uint32_t track, uint32_t laps)
    {
        nlohmann::ordered_json j;
        j["Name"] = name;
        j["From"] = from.ToIso8601();
        j["To"] = to.ToIso8601();
        j["RaceCount"] = races;
        j["TrackId"] = track;
        j["LapCount"] = laps;
        return j.dump();
    }

    // The join secret of a new private tournament starting now.
    std::string Create(const Session& owner, uint32_t races = 0, uint32_t track = 2, int64_t hours = 48)
    {
        // The start lies 5 seconds back so that the tournament is already active when a test
        // uploads to it right away. The default 48 hours become 172800 seconds.
        const auto now = DateTime::UtcNow();
        const auto reply = Post(
            "/api/Tournament/CreateTournament",
            CreateBody("Friday Cup", now.AddSeconds(-5), now.AddSeconds(hours * 3600.0), races, track, 3),
            owner.Token);
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a
        // failed status the body is still parsed, and one that is not JSON throws.
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return nlohmann::json::parse(reply.Body).get<std::string>();
    }

    // A tournament the API cannot make (public, or in the past), written into the store directly.
    uint64_t Arrange(int64_t fromOffsetMs, int64_t toOffsetMs, bool isPublic, uint32_t track = 1,
                     const std::string& secret = "")
    {
        // Both bounds are offsets in milliseconds from the same instant: (-Day, Day) is running
        // now, (Day, 2 * Day) has yet to start. No owner is set.
        const int64_t now = DateTime::UtcNow().UnixMilliseconds();
        TournamentRecord t;
        t.Name = "Arranged";
        t.FromMs = now + fromOffsetMs;
        t.ToMs = now + toOffsetMs;
        t.TrackId = track;
        t.IsPublic = isPublic;
        t.Secret = secret;
        t.CreatedMs = now;
        return OpenStore()->CreateTournament(t)->Id;
    }
};

// In milliseconds: 86,400,000.
constexpr int64_t Day = 24LL * 3600 * 1000;

// The order of requests matters: fetching by secret is what makes the guest a member, so the
// guest's fetch by ID comes after it, and the stranger never uses the secret.
TEST_P(TournamentApi, CreateThenJoinBySecretAndFetchById)
{
    const auto owner = Login("device-owner");
    const auto guest = Login("device-guest");
    const auto stranger = Login("device-stranger");
    // Cut to a whole second, since the ISO text is compared with the reply character by character.
    // For example, 1700000000789 becomes 1700000000000, and the last step moves it one second into
    // the past.
    const auto from =
        DateTime::FromUnixMilliseconds(DateTime::UtcNow().UnixMilliseconds() / 1000 * 1000 - 1000);
    const auto to = from.AddSeconds(3 * 24 * 3600.0);
    const auto created =
        Post("/api/Tournament/CreateTournament", CreateBody("Friday Cup", from, to, 5, 2, 4), owner.Token);
    ASSERT_EQ(created.Status, 200) << created.Body;
    const std::string secret = nlohmann::json::parse(created.Body).get<std::string>();
    // Ten characters from 23 letters and 8 digits; I, L, O, 0 and 1 are left out. None of them
    // needs escaping in JSON, so the body is just the secret in quotes.
    EXPECT_TRUE(std::regex_match(secret, std::regex("[A-HJKMNP-Z2-9]{10}"))) << secret;
    EXPECT_EQ(created.Body, "\"" + secret + "\"");

    const auto ownerProfile = Get("/api/User/getUserInfo?UserID=1", owner.Token).Body;
    // Written out as text, not parsed, so field order and spelling are checked along with the
    // values. The owner logged in first and is therefore user 1, whose profile must appear here
    // exactly as getUserInfo returns it.
    const std::string full = R"({"Id":2,"Name":"Friday Cup","From":")" + from.ToIso8601() + R"(","To":")" +
                             to.ToIso8601() + R"(","RaceCount":5,"Owner":)" + ownerProfile +
                             R"(,"TrackId":2,"Pwd":")" + secret +
                             R"(","IsPublic":false,"DeepLink":"montaro://tournament?tournamentPwd=)" +
                             secret + R"(","LapCount":4})";
    // A stranger does not learn that the private tournament exists.
    EXPECT_EQ(Get("/api/Tournament/GetTournament?id=2", stranger.Token).Status, 404);
    EXPECT_EQ(Get("/api/Tournament/GetTournament?id=2", owner.Token).Body, full);
    // Typed loosely: lower case with a dash.
    std::string typed = secret.substr(0, 5) + "-" + secret.substr(5);
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Get("/api/Tournament/GetTournamentWithSecret?secret=" + typed, guest.Token).Body, full);
    // Having joined, the guest sees it by ID too.
    EXPECT_EQ(Get("/api/Tournament/GetTournament?id=2", guest.Token).Body, full);
    EXPECT_EQ(Get("/api/Tournament/GetTournament?id=99", guest.Token).Status, 404);
}

// The quote in the name would end an SQL string literal if it were pasted into a statement.
// Getting the same name back shows it was stored as a value.
TEST_P(TournamentApi, SqlLookingTextIsDataNotSql)
{
    const auto owner = Login("device-owner");
    const std::string name = "Cup'); DELETE FROM runs; --";
    const auto now = DateTime::UtcNow();
    const auto reply = Post("/api/Tournament/CreateTournament",
                            CreateBody(name, now, now.AddSeconds(3600), 0, 1, 0), owner.Token);
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    const std::string secret = nlohmann::json::parse(reply.Body).get<std::string>();
    EXPECT_EQ(nlohmann::json::parse(
                  Get("/api/Tournament/GetTournamentWithSecret?secret=" + secret, owner.Token).Body)["Name"],
              name);
    // Decodes to ' OR '1'='1, a condition that would hold for every row if it became part of the
    // query. The ID below decodes to "1 OR 1=1" and must give 400, not be read as the 1 it starts
    // with.
    EXPECT_EQ(
        Get("/api/Tournament/GetTournamentWithSecret?secret=%27%20OR%20%271%27%3D%271", owner.Token).Status,
        404);
    EXPECT_EQ(Get("/api/Tournament/GetTournament?id=1%20OR%201%3D1", owner.Token).Status, 400);
}

TEST_P(TournamentApi, CreationIsBounded)
{
    const auto owner = Login("device-owner");
    const auto now = DateTime::UtcNow();
    const auto soon = now.AddSeconds(3600);
    struct Case
    {
        const char* Name;
        std::string Body;
    };
    // The CreateBody cases each bend one thing and keep the rest plausible, so a 400 points at
    // that one rule. "already over" has its dates in the right order but both in the past, and a
    // name of two blanks counts as empty.
    const Case cases[] = {
        {"To before From", CreateBody("Cup", soon, now, 0, 1, 0)},
        {"From equals To", CreateBody("Cup", soon, soon, 0, 1, 0)},
        {"already over", CreateBody("Cup", now.AddSeconds(-7200), now.AddSeconds(-3600), 0, 1, 0)},
        {"too long", CreateBody("Cup", now, now.AddSeconds(400.0 * 24 * 3600), 0, 1, 0)},
        {"empty name", CreateBody("  ", now, soon, 0, 1, 0)},
        {"long name", CreateBody(std::string(41, 'n'), now, soon, 0, 1, 0)},
        {"unknown track", CreateBody("Cup", now, soon, 0, 42, 0)},
        {"too many races", CreateBody("Cup", now, soon, 1001, 1, 0)},
        {"too many laps", CreateBody("Cup", now, soon, 0, 1, 51)},
        {"not a record", "[1,2]"},
        {"bad date", R"({"Name":"Cup","From":"yesterday","To":"2030-01-01T00:00:00Z","TrackId":1})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Post("/api/Tournament/CreateTournament", c.Body, owner.Token).Status, 400) << c.Name;
    // Shows that none of the refused requests left a row behind.
    EXPECT_EQ(OpenStore()->ListTournaments(10, 0).size(), 1u); // the global one only
}

// The dates from 1970 to 9999 keep this tournament active at all times, which lets other tests
// upload to ID 1 whenever they run.
TEST_P(TournamentApi, GlobalTournamentExistsAndIsPublic)
{
    const auto me = Login("device-A");
    EXPECT_EQ(
        Get("/api/Tournament/GetTournament?id=1", me.Token).Body,
        R"({"Id":1,"Name":"GLOBAL","From":"1970-01-01T00:00:00Z","To":"9999-12-31T23:59:59Z","RaceCount":0,)"
        R"("Owner":null,"TrackId":0,"Pwd":"","IsPublic":true,"DeepLink":"","LapCount":0})");
}

TEST_P(TournamentApi, PublicListShowsRunningAndRecentlyEnded)
{
    const auto me = Login("device-A");
    const uint64_t running = Arrange(-Day, Day, true);
    // Ended 3 days ago and still listed, while the next one ended 8 days ago and is not: the
    // cutoff lies somewhere between.
    const uint64_t endedRecently = Arrange(-10 * Day, -3 * Day, true);
    Arrange(-20 * Day, -8 * Day, true); // ended too long ago
    Arrange(-Day, Day, false);          // private
    // Given a secret on purpose, so that the empty Pwd checked below means the secret was held
    // back, not that there was none.
    const uint64_t upcoming = Arrange(Day, 2 * Day, true, 3, "PUBLICSECR");
    const auto list = nlohmann::json::parse(Get("/api/Tournament/GetPublicTournaments", me.Token).Body);
    std::vector<uint64_t> ids;
    for (const auto& t : list)
    {
        ids.push_back(t["Id"]);
        EXPECT_EQ(t["Pwd"], "") << "secrets are not listed";
    }
    // Ordered by time, not by creation: the starts are 10 days ago, 1 day ago and 1 day ahead,
    // although "running" was created first.
    const std::vector<uint64_t> expected = {endedRecently, running, upcoming};
    EXPECT_EQ(ids, expected);
    // Public ones are readable by anyone, without their secret.
    EXPECT_EQ(nlohmann::json::parse(
                  Get("/api/Tournament/GetTournament?id=" + std::to_string(upcoming), me.Token).Body)["Pwd"],
              "");
}

TEST_P(TournamentApi, UploadsCountOnlyWhileActiveOnItsTrackAndWithinTheLimit)
{
    const auto a = Login("device-A");
    // Both are on track 1, the track uploaded below, so only the dates can cause the 409. The
    // second ended one second ago.
    const uint64_t upcoming = Arrange(Day, 2 * Day, true, 1);
    const uint64_t over = Arrange(-2 * Day, -1000, true, 1);
    EXPECT_EQ(Upload(a, 1, 0, upcoming, 60000).Status, 409);
    EXPECT_EQ(Upload(a, 1, 0, over, 60000).Status, 409);

    // Two races allowed, on track 2. The upload for track 1 is refused and must not use up a race,
    // as the two after it still succeed.
    const std::string secret = Create(a, 2, 2);
    const auto t =
        nlohmann::json::parse(Get("/api/Tournament/GetTournamentWithSecret?secret=" + secret, a.Token).Body);
    const uint64_t id = t["Id"];
    EXPECT_EQ(Upload(a, 1, 0, id, 60000).Status, 400) << "another track";
    EXPECT_EQ(Upload(a, 2, 1, id, 60000).Status, 200);
    EXPECT_EQ(Upload(a, 2, 1, id, 59000).Status, 200);
    // This would be the fastest time, so the board's 59000 below proves that the refused run was
    // not kept. The board has one entry although two runs counted: the player's best.
    const auto third = Upload(a, 2, 1, id, 58000);
    EXPECT_EQ(third.Status, 409);
    EXPECT_NE(third.Body.find("limit"), std::string::npos);
    EXPECT_EQ(
        Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=" + std::to_string(id), a.Token).Body,
        R"({"Count":2})");
    const auto board = nlohmann::json::parse(
        Get("/api/GhostRace/TopForTournament?tournamentId=" + std::to_string(id) + "&trackId=2&count=50",
            a.Token)
            .Body);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["RaceTime"], 59000);
    // The global tournament has no limit.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Upload(a, 2, 1, 1, 60000 + i).Status, 200);
}

// Ten failures use up this user's allowance. The last character runs from 2 to 9 and then starts
// again at 2, so guesses 9 and 10 repeat earlier ones and are still answered with 404.
TEST_P(TournamentApi, GuessingSecretsIsThrottledPerUser)
{
    const auto owner = Login("device-owner");
    const auto guesser = Login("device-guesser");
    const auto friendly = Login("device-friend");
    const std::string secret = Create(owner);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Get("/api/Tournament/GetTournamentWithSecret?secret=WRONGSECR" + std::to_string(2 + i % 8),
                      guesser.Token)
                      .Status,
                  404);
    // Now even the right secret is refused for this user...
    EXPECT_EQ(Get("/api/Tournament/GetTournamentWithSecret?secret=" + secret, guesser.Token).Status, 429);
    // ...but not for another user from the same address (under the address limit).
    EXPECT_EQ(Get("/api/Tournament/GetTournamentWithSecret?secret=" + secret, friendly.Token).Status, 200);
    // The masked form must be present as well: it shows that these requests were logged, without
    // which the missing secret would prove nothing.
    const auto log = Server->Output();
    EXPECT_EQ(log.find(secret), std::string::npos) << "the secret leaked into the log";
    EXPECT_NE(log.find("secret=***"), std::string::npos);
}

// Each wrong guess comes from a different user, so nobody gets near the ten failures of the
// per-user test. The 429 for a user who has not failed once can then only come from the count for
// the shared address, lowered to 4 by the restart.
TEST_P(TournamentApi, GuessingSecretsIsThrottledPerAddress)
{
    StopServer();
    StartServer({"--secret-failures-per-address", "4"});
    const auto owner = Login("device-owner");
    const std::string secret = Create(owner);
    for (int i = 0; i < 4; ++i)
    {
        const auto u = Login("device-" + std::to_string(i));
        EXPECT_EQ(Get("/api/Tournament/GetTournamentWithSecret?secret=ZZZZZZZZZZ", u.Token).Status, 404);
    }
    const auto fresh = Login("device-fresh");
    EXPECT_EQ(Get("/api/Tournament/GetTournamentWithSecret?secret=" + secret, fresh.Token).Status, 429);
}

INSTANTIATE_TEST_SUITE_P(Backends, TournamentApi, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace
} // namespace ServerTests
