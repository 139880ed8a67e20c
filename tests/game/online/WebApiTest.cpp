/*
 * Runs the web API handlers against the scripted local server and checks both directions: the
 * exact request sent, and how the reply is turned into game objects. Each test queues an answer
 * with Reply, starts a call and lets Finish pump the client until it ends, then looks at Last and
 * at what the callbacks received. The session token is shared static state: a login sets it, and
 * the base fixture clears it around each test. The failure tests cover HTTP errors, malformed
 * bodies and missing callbacks.
 */
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/application/LeaderboardEntry.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/HttpHandler.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/online/TournamentsHttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Base64.h"
#include "runtime/platform/HttpClient.h"
#include "tests/game/online/LocalServerTest.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace WebApi;
namespace App = Montaro::Models::Application;
using TestSupport::LocalHttpServer;
using TestSupport::ScriptedResponse;

namespace
{
// The id is above 2^32, so it needs 64 bits. The avatar is packed into one number with a byte per
// part from the top: 504969424017555456 is 0x0702030405000000, which gives number 7, background 2,
// font 3, font colour 4 and outline 5.
const char* UserJson =
    R"({"Id":12345678901,"Username":"Ann","created":"2025-05-01T10:00:00Z","Avatar":504969424017555456})";

class WebApiTest : public LocalServerTest
{
protected:
    // Queues one answer. Call it before starting the request that should receive it.
    void Reply(std::string body, int status = 200, std::string reason = "OK")
    {
        Server.Enqueue(ScriptedResponse{status, std::move(reason), {}, std::move(body)});
    }

    // Returns a copy of the newest request. At least one must have reached the server, since
    // back() on an empty list is undefined.
    TestSupport::RecordedRequest Last() const { return Server.Requests().back(); }
};

// The parts are passed in the same order as they are packed, from the top byte down.
void ExpectAvatar(const App::UserAvatar& avatar, int number, int background, int font, int fontColor,
                  int outline)
{
    EXPECT_EQ(avatar.Number(), number);
    EXPECT_EQ(avatar.BackgroundID(), background);
    EXPECT_EQ(avatar.FontID(), font);
    EXPECT_EQ(avatar.FontColorID(), fontColor);
    EXPECT_EQ(avatar.OutlineColorID(), outline);
}

// A short but valid run of two frames. UploadGhosts refuses a record without any, so tests that
// expect a request need this one.
GhostRecordFileData Record()
{
    GhostRecordFileData data;
    data.RacerName = "Ann";
    data.Frames = {{0.0f, {1, 2, 3}, {0, 0, 0}}, {0.25f, {2, 2, 3}, {0, 10, 0}}};
    return data;
}
} // namespace

TEST_F(WebApiTest, LoginStoresTheTokenThatEveryLaterCallCarries)
{
    Reply(std::string(R"({"token":"tok-123","User":)") + UserJson + "}");
    std::shared_ptr<App::UserProfile> profile;
    int failures = 0;
    // Finish returns after the request has ended, so the by-reference captures are set by the time
    // they are checked.
    Finish(UserHttpHandler::Login(
        UserHttpHandler::LoginType::Device, "device id&more", [&](auto p) { profile = p; },
        [&] { ++failures; }));
    EXPECT_EQ(Last().Method, "GET");
    EXPECT_EQ(Last().Target, "/api/User/auth?LoginType=Device&Token=device%20id%26more");
    // SetUp cleared the token, so the login request itself goes out without the header.
    EXPECT_FALSE(Last().Header("Authorization").has_value());
    ASSERT_TRUE(profile);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(profile->Id, 12345678901u);
    EXPECT_EQ(profile->Username(), "Ann");
    ExpectAvatar(*profile->Avatar, 7, 2, 3, 4, 5);
    // The handler stores the token itself; the success callback is given just the profile.
    EXPECT_EQ(HttpHandler::JWTToken(), "tok-123");

    Reply("");
    Finish(GhostsHttpHandler::UploadGhosts(3, 2, 1, 12345678901u, 65.4321f, Record()));
    EXPECT_EQ(Last().Header("Authorization"), "Bearer tok-123");
    Reply("[]");
    Finish(TournamentsHttpHandler::GetPublicTournaments(nullptr, nullptr));
    EXPECT_EQ(Last().Header("Authorization"), "Bearer tok-123");
    // The token must not appear in the log, even though three requests have handled it by now.
    EXPECT_FALSE(Log.Contains("tok-123"));
}

TEST_F(WebApiTest, EveryGetCallBuildsItsPathWithEncodedQueryValues)
{
    // Holds the call as a function so that it starts inside the loop, after its reply has been
    // queued.
    struct Case
    {
        std::function<HttpHandler::RequestHandle()> Call;
        std::string Target;
    };
    const std::vector<Case> cases = {
        {[]
         {
             // The profile calls throw on a null success callback, so an empty lambda stands in
             // here, while the failure callback may be null. The space, ampersand and plus in the
             // name must be escaped, or the server would split or change the value.
             return UserHttpHandler::UpdateUserInfo(
                 5, "Tom & Jerry+1", 504969424017555456u, [](auto&) {}, nullptr);
         },
         "/api/User/updateUserInfo?UserID=5&UserName=Tom%20%26%20Jerry%2B1&Avatar=504969424017555456"},
        {[]
         {
             // The largest 64-bit value, 2^64 - 1, would come out as -1 if the id were formatted
             // as signed.
             return UserHttpHandler::GetUserInfo(
                 18446744073709551615u, [](auto) {}, nullptr);
         },
         "/api/User/getUserInfo?UserID=18446744073709551615"},
        {[] { return GhostsHttpHandler::GetGhosts(3, 2, 1, 7, nullptr, nullptr); },
         "/api/GhostRace/SparringForTrackVariant?trackID=3&trackVariantID=2&tournamentId=1&count=7"},
        {[] { return GhostsHttpHandler::GetFinishedRaceCount(99, 4, nullptr, nullptr); },
         "/api/GhostRace/FinishedRaceCount?userID=99&tournamentId=4"},
        {[] { return LeaderboardsHttpHandler::GetLeaderboard(3, 2, nullptr, nullptr); },
         "/api/GhostRace/TopForTrackVariant?trackID=3&trackVariantID=2&includeGhostData=false&count=50"},
        {[] { return LeaderboardsHttpHandler::GetTopRacesForTournament(4, 3, 50, nullptr, nullptr); },
         "/api/GhostRace/TopForTournament?tournamentId=4&trackId=3&count=50"},
        {[] { return LeaderboardsHttpHandler::GetPlaceForTournament(4, 3, 2, nullptr, nullptr); },
         "/api/GhostRace/PlaceForTournament?tournamentId=4&trackId=3&count=2"},
        {[] { return TournamentsHttpHandler::GetTournament(4294967297u, nullptr, nullptr); },
         "/api/Tournament/GetTournament?id=4294967297"},
        {[] { return TournamentsHttpHandler::GetTournamentWithSecret("a b&c=d/e", nullptr, nullptr); },
         "/api/Tournament/GetTournamentWithSecret?secret=a%20b%26c%3Dd%2Fe"},
        {[] { return TournamentsHttpHandler::GetPublicTournaments(nullptr, nullptr); },
         "/api/Tournament/GetPublicTournaments"},
    };
    for (const Case& c : cases)
    {
        // The empty body is not a useful answer for most of these calls, but this test looks at
        // the outgoing request alone.
        Reply("");
        Finish(c.Call());
        EXPECT_EQ(Last().Method, "GET");
        EXPECT_EQ(Last().Target, c.Target);
        EXPECT_EQ(Last().Body, "");
    }
}

TEST_F(WebApiTest, RepliesAreConvertedInServerOrder)
{
    // The second entry has a null user and no ghost data, which must still give a usable track.
    Reply(std::string("[{\"User\":") + UserJson +
          R"(,"RaceTime":65432,"GhostData":"AQID"},{"User":null,"RaceTime":1,"GhostData":""}])");
    GhostsHttpHandler::RecordedTracks tracks;
    Finish(GhostsHttpHandler::GetGhosts(
        3, 2, 1, 7, [&](auto t) { tracks = t; }, nullptr));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]->User->Id, 12345678901u);
    // Recorded tracks keep the server's whole milliseconds, unlike the leaderboard entries further
    // down.
    EXPECT_EQ(tracks[0]->RaceTime, 65432);
    // AQID is Base64 for the bytes 1, 2 and 3.
    EXPECT_EQ(tracks[0]->GhostData, (Runtime::Bytes{1, 2, 3}));
    // The reply does not carry these ids, and the handler does not copy them from the request,
    // which asked for track 3 and tournament 1.
    EXPECT_EQ(tracks[0]->TrackId, 0);
    EXPECT_EQ(tracks[0]->TournamentId, 0);
    // A null user becomes a default profile with id 0, so callers can read it without a null
    // check.
    EXPECT_EQ(tracks[1]->User->Id, 0u);
    EXPECT_TRUE(tracks[1]->GhostData.empty());

    Reply(std::string("[{\"User\":") + UserJson +
          R"(,"RaceTime":65432},{"User":{"Username":"Bob"},"RaceTime":70000}])");
    LeaderboardsHttpHandler::Entries entries;
    Finish(LeaderboardsHttpHandler::GetTopRacesForTournament(
        4, 3, 50, [&](auto e) { entries = e; }, nullptr));
    ASSERT_EQ(entries.size(), 2u);
    // Leaderboard times are converted to seconds: 65432 / 1000 = 65.432. The comparison is exact,
    // so the conversion must round to the same float as the literal.
    EXPECT_EQ(entries[0]->RaceTime, 65.432f);
    EXPECT_EQ(entries[0]->User->Username(), "Ann");
    EXPECT_EQ(entries[1]->User->Username(), "Bob");
    EXPECT_EQ(entries[1]->RaceTime, 70.0f);

    Reply(std::string(R"([{"Place":51,"User":)") + UserJson +
          R"(,"RaceTime":65432},{"Place":52,"User":{"Username":"Bob"},"RaceTime":70000}])");
    LeaderboardsHttpHandler::PlacedEntries placed;
    Finish(LeaderboardsHttpHandler::GetPlaceForTournament(
        4, 3, 2, [&](auto p) { placed = p; }, nullptr));
    ASSERT_EQ(placed.size(), 2u);
    // The place comes from the server and is not the index in the list: the two entries are 51 and
    // 52.
    EXPECT_EQ(placed[0].Place, 51u);
    EXPECT_EQ(placed[0].Entry->User->Username(), "Ann");
    EXPECT_EQ(placed[0].Entry->RaceTime, 65.432f);
    EXPECT_EQ(placed[1].Place, 52u);
    EXPECT_EQ(placed[1].Entry->RaceTime, 70.0f);

    Reply(R"({"Count":12})");
    uint32_t count = 0;
    Finish(GhostsHttpHandler::GetFinishedRaceCount(
        99, 4, [&](uint32_t c) { count = c; }, nullptr));
    EXPECT_EQ(count, 12u);

    Reply(
        std::string(
            R"({"Id":4294967297,"Name":"Cup","From":"2026-03-01T12:00:00Z","To":"2026-03-08T12:00:00Z",)") +
        R"("RaceCount":5,"Owner":)" + UserJson +
        R"(,"TrackId":3,"Pwd":"pw","IsPublic":true,"DeepLink":"montaro://t?tournamentPwd=pw","LapCount":2})");
    TournamentsHttpHandler::TournamentPtr tournament;
    Finish(TournamentsHttpHandler::GetTournament(
        4294967297u, [&](auto t) { tournament = t; }, nullptr));
    ASSERT_TRUE(tournament);
    EXPECT_EQ(tournament->Id, 1u); // low 32 bits
    // The sent id is 2^32 + 1, so the 32-bit member keeps 1, and that is what makes this
    // tournament count as global.
    EXPECT_TRUE(tournament->IsGlobal());
    EXPECT_EQ(tournament->Name, "Cup");
    EXPECT_EQ(tournament->From.ToIso8601(), "2026-03-01T12:00:00Z");
    EXPECT_EQ(tournament->To.ToIso8601(), "2026-03-08T12:00:00Z");
    EXPECT_EQ(tournament->RaceCount, 5u);
    ASSERT_TRUE(tournament->Owner);
    EXPECT_EQ(tournament->Owner->Id, 0u); // owners keep name and avatar only
    EXPECT_EQ(tournament->Owner->Username(), "Ann");
    ExpectAvatar(*tournament->Owner->Avatar, 7, 2, 3, 4, 5);
    EXPECT_EQ(tournament->TrackId, 3u);
    EXPECT_EQ(tournament->Pwd, "pw");
    EXPECT_TRUE(tournament->IsPublic);
    EXPECT_EQ(tournament->DeepLink, "montaro://t?tournamentPwd=pw");
    EXPECT_EQ(tournament->LapCount, 2u);

    Reply(R"([{"Id":2,"Name":"A"},{"Id":3,"Name":"B"}])");
    std::vector<TournamentsHttpHandler::TournamentPtr> list;
    Finish(TournamentsHttpHandler::GetPublicTournaments([&](auto l) { list = l; }, nullptr));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name, "A");
    EXPECT_EQ(list[1]->Name, "B");
    // A missing owner stays null, unlike the missing user of a recorded track, so code that shows
    // an owner has to check.
    EXPECT_FALSE(list[0]->Owner);
}

TEST_F(WebApiTest, UploadPostsTheRunAndRaisesTheEventOnlyOnSuccess)
{
    int uploaded = 0;
    // The event is static and outlives the test, while the lambda refers to a local counter. The
    // scoped handle removes the subscription before that counter goes away.
    auto subscription = GhostsHttpHandler::OnGhostUploaded().SubscribeScoped([&] { ++uploaded; });
    const GhostRecordFileData record = Record();
    Reply("ok");
    Finish(GhostsHttpHandler::UploadGhosts(3, 2, 1, 99, 65.4321f, record));
    EXPECT_EQ(Last().Method, "POST");
    EXPECT_EQ(Last().Target, "/api/GhostRace");
    // The expected text is built with the same formatter and encoder, so this checks that the
    // handler sends their output unchanged, not the ghost format itself.
    const std::string ghost = Runtime::Base64::Encode(GhostRecordFileData::GetFormatedData(record));
    // The time is sent in whole milliseconds: 65.4321 s becomes 65432.
    EXPECT_EQ(
        Last().Body,
        R"({"UserId":99,"TrackId":3,"TrackVariantId":2,"TournamentId":1,"RaceTime":65432,"GhostData":")" +
            ghost + "\"}");
    EXPECT_EQ(uploaded, 1);

    Reply("db down", 500, "Internal Server Error");
    Finish(GhostsHttpHandler::UploadGhosts(3, 2, 1, 99, 1.0f, record));
    EXPECT_EQ(uploaded, 1);
    // The logged message joins the status code, the reason and the reply body.
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error, "500: Internal Server Error => db down"));
    EXPECT_EQ(Server.RequestCount(), 2u); // no retry

    GhostRecordFileData empty;
    // A record without frames gives a null handle and sends nothing, so the result is checked
    // directly: Finish would fail on it.
    EXPECT_FALSE(GhostsHttpHandler::UploadGhosts(3, 2, 1, 99, 1.0f, empty));
    EXPECT_EQ(Server.RequestCount(), 2u);
}

TEST_F(WebApiTest, RaceTimesBecomeWholeMilliseconds)
{
    // The fraction is cut off, not rounded: 65432.1 becomes 65432, and 0.9 on the next line
    // becomes 0.
    EXPECT_EQ(GhostsHttpHandler::ToMilliseconds(65.4321f), 65432u);
    EXPECT_EQ(GhostsHttpHandler::ToMilliseconds(0.0009f), 0u);
    // A negative time goes through a signed integer first and then wraps: -1500 becomes 2^64 -
    // 1500. Converting a negative float straight to an unsigned type is undefined in C++.
    EXPECT_EQ(GhostsHttpHandler::ToMilliseconds(-1.5f), static_cast<uint64_t>(int64_t{-1500}));
    // NaN needs its own case, because converting it to an integer is undefined as well.
    EXPECT_EQ(GhostsHttpHandler::ToMilliseconds(std::numeric_limits<float>::quiet_NaN()), 0u);
}

TEST_F(WebApiTest, CreateTournamentSendsUtcAndReturnsTheSecret)
{
    const char* oldTz = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text that getenv returned. After this,
    // oldTz serves just to tell whether the variable was set.
    const std::string saved = oldTz ? oldTz : "";
    // POSIX counts offsets west of Greenwich as positive, hence the minus sign for a zone that is
    // ahead.
    setenv("TZ", "XYZ-2", 1); // two hours ahead of UTC, no daylight saving
    tzset();

    App::Tournament t;
    t.Name = "Friday Cup";
    // The text has no Z, so it is taken as local time: 14:00 here is sent as 12:00Z, and 20:30
    // below as 18:30Z.
    t.From = *Runtime::DateTime::ParseIso8601("2026-03-06T14:00:00"); // local wall clock
    t.To = *Runtime::DateTime::ParseIso8601("2026-03-13T20:30:00");
    t.RaceCount = 5;
    t.TrackId = 3;
    t.LapCount = 2;
    // The reply is a JSON string, quotes included; the callback gets the text without them.
    Reply(R"("XK2-91")");
    std::string secret;
    Finish(TournamentsHttpHandler::CreateTournament(
        t, [&](const std::string& s) { secret = s; }, nullptr));
    EXPECT_EQ(Last().Method, "POST");
    EXPECT_EQ(Last().Target, "/api/Tournament/CreateTournament");
    EXPECT_EQ(Last().Body,
              R"({"Name":"Friday Cup","From":"2026-03-06T12:00:00Z","To":"2026-03-13T18:30:00Z",)"
              R"("RaceCount":5,"TrackId":3,"LapCount":2})");
    EXPECT_EQ(secret, "XK2-91");
    // The secret gives access to the tournament through GetTournamentWithSecret, so it must stay
    // out of the log.
    EXPECT_FALSE(Log.Contains("XK2-91"));

    Reply("nope", 404, "Not Found");
    int failures = 0;
    // Unlike the profile calls, this one accepts a null success callback.
    Finish(TournamentsHttpHandler::CreateTournament(t, nullptr, [&] { ++failures; }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error,
                             "Cannot create tournament with error: 404; Not Found => nope"));

    // The time zone belongs to the whole process, so later tests would inherit it. A variable that
    // was unset is removed again, not set to empty. The checks above use EXPECT, so a failed one
    // does not skip this.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(WebApiTest, FailuresFollowEachCallsRule)
{
    // Profile calls log "{code}: {message}" before the callback; the read-only calls only call back.
    int failures = 0;
    Reply("who?", 404, "Not Found");
    Finish(UserHttpHandler::GetUserInfo(
        1, [](auto) {}, [&] { ++failures; }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error, "404: Not Found => who?"));

    // Drops the error logged by the profile call, so that the empty-log check below sees this call
    // alone.
    Log.Sink().Clear();
    Reply("gone", 404, "Not Found");
    Finish(GhostsHttpHandler::GetGhosts(1, 1, 1, 7, nullptr, [&] { ++failures; }));
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(Log.Sink().Lines().empty());

    // A malformed success body is a failure too (and the request layer logs it), never a silent hang.
    Reply("{\"Count\":");
    // The success callback adds 100, so calling it by mistake gives 102 in place of the expected 3
    // and cannot pass as a failure.
    Finish(GhostsHttpHandler::GetFinishedRaceCount(
        1, 1, [&](uint32_t) { failures += 100; }, [&] { ++failures; }));
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error, "FinishedRaceCount"));

    // The JSON is valid, but the user is a number where an object is needed, so converting the
    // reply fails.
    Reply("[{\"User\":5}]");
    Finish(LeaderboardsHttpHandler::GetLeaderboard(
        1, 1, [&](auto) { failures += 100; }, [&] { ++failures; }));
    EXPECT_EQ(failures, 4);

    // The token is fine and the user is not. The login must fail as a whole and leave no token
    // behind, or later calls would run as a session the game believes it does not have.
    Reply(R"({"token":"t","User":{"Id":"not a number"}})");
    Finish(UserHttpHandler::Login(
        UserHttpHandler::LoginType::Device, "d", [&](auto) { failures += 100; }, [&] { ++failures; }));
    EXPECT_EQ(failures, 5);
    EXPECT_FALSE(HttpHandler::JWTToken().has_value());
}

TEST_F(WebApiTest, ProfileCallsRequireASuccessCallback)
{
    // The exception comes from the call itself, before any request is made, which the final count
    // of 0 confirms.
    EXPECT_THROW(UserHttpHandler::Login(UserHttpHandler::LoginType::Device, "d", nullptr, nullptr),
                 std::invalid_argument);
    EXPECT_THROW(UserHttpHandler::GetUserInfo(1, nullptr, nullptr), std::invalid_argument);
    EXPECT_THROW(UserHttpHandler::UpdateUserInfo(1, "n", 0, nullptr, nullptr), std::invalid_argument);
    EXPECT_EQ(Server.RequestCount(), 0u);
}
