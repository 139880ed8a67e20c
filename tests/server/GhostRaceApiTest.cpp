/*
 * Exercises the ghost race endpoints over HTTP: a run is uploaded with its ghost, then read back
 * through sparring, leaderboards and the race count. The tests rely on a fresh store, where the
 * first login gets user id 1 and the first upload run id 1, and therefore write such ids straight
 * into queries and expected replies. Upload bodies take user, track, variant, tournament, time in
 * milliseconds and ghost, while the ghost itself is made with its time in seconds. Refused
 * requests are checked by status and, for uploads, also by what the store and the metrics hold
 * afterwards.
 */
#include "game/ghosts/format/ZipUtil.h"
#include "runtime/platform/Base64.h"
#include "tests/server/ServerFixture.h"

#include <nlohmann/json.hpp>

namespace ServerTests
{
namespace
{
using GhostRaceApi = ServerFixture;

TEST_P(GhostRaceApi, UploadThenSparringLeaderboardAndCount)
{
    const auto a = Login("device-A");
    const auto b = Login("device-B");
    // The ghost's 65.4321 s is 65432.1 ms against the 65432 ms claimed below, so the upload also
    // shows that a difference of a fraction of a millisecond is accepted.
    const auto ghost = Ghost(a.Id, 65.4321f);
    const auto upload = Post("/api/GhostRace", UploadBody(a.Id, 1, 0, 1, 65432, ghost), a.Token);
    ASSERT_EQ(upload.Status, 200) << upload.Body;
    EXPECT_EQ(upload.Body, R"({"RunId":1,"NewBest":true,"Count":1})");

    // The profile is spliced into the expected replies as raw text. The comparisons are thus exact
    // to the byte, and a changed member order or an added member in either reply fails here.
    const auto profileA = Get("/api/User/getUserInfo?UserID=1", b.Token).Body;
    const auto sparring = Get(
        "/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=7", b.Token);
    ASSERT_EQ(sparring.Status, 200);
    EXPECT_EQ(sparring.Body, R"([{"User":)" + profileA + R"(,"RaceTime":65432,"GhostData":")" +
                                 Runtime::Base64::Encode(ghost) + R"("}])");
    // Never the caller's own run.
    EXPECT_EQ(Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=7",
                  a.Token)
                  .Body,
              "[]");

    const std::string board = R"([{"User":)" + profileA + R"(,"RaceTime":65432}])";
    EXPECT_EQ(Get("/api/GhostRace/TopForTournament?tournamentId=1&trackId=1&count=50", b.Token).Body, board);
    EXPECT_EQ(
        Get("/api/GhostRace/TopForTrackVariant?trackID=1&trackVariantID=0&includeGhostData=false&count=50",
            b.Token)
            .Body,
        board);
    // With one run on the track, the leaderboard with ghosts and the sparring reply have the same
    // single entry, so their bodies must be identical.
    EXPECT_EQ(
        Get("/api/GhostRace/TopForTrackVariant?trackID=1&trackVariantID=0&includeGhostData=true&count=50",
            b.Token)
            .Body,
        sparring.Body);
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1", a.Token).Body,
              R"({"Count":1})");
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=2&tournamentId=1", b.Token).Body,
              R"({"Count":0})");
    // The count is private: user 2 has a valid token but asks about user 1, which gives 403 and
    // not a number.
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1", b.Token).Status, 403);
}

// Sends 60 s, 50 s and 55 s in that order. RunId and Count go up with each accepted run, while
// NewBest is true for the first two only. Sparring must then give 50000 together with the ghost of
// that same run; a time from one run with the ghost of another would mean the best was updated in
// parts.
TEST_P(GhostRaceApi, BestTimeIsReplacedOnlyByABetterRunAsOneUnit)
{
    const auto a = Login("device-A");
    const auto b = Login("device-B");
    const auto slow = Ghost(a.Id, 60.0f, 5);
    const auto fast = Ghost(a.Id, 50.0f, 6);
    const auto middle = Ghost(a.Id, 55.0f, 7);
    EXPECT_EQ(Post("/api/GhostRace", UploadBody(a.Id, 1, 0, 1, 60000, slow), a.Token).Body,
              R"({"RunId":1,"NewBest":true,"Count":1})");
    EXPECT_EQ(Post("/api/GhostRace", UploadBody(a.Id, 1, 0, 1, 50000, fast), a.Token).Body,
              R"({"RunId":2,"NewBest":true,"Count":2})");
    EXPECT_EQ(Post("/api/GhostRace", UploadBody(a.Id, 1, 0, 1, 55000, middle), a.Token).Body,
              R"({"RunId":3,"NewBest":false,"Count":3})");
    const auto ghosts = nlohmann::json::parse(
        Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=7",
            b.Token)
            .Body);
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0]["RaceTime"], 50000);
    EXPECT_EQ(ghosts[0]["GhostData"], Runtime::Base64::Encode(fast));
}

TEST_P(GhostRaceApi, LeaderboardIsBestPerUserAscendingTiesByEarlierRun)
{
    std::vector<Session> users;
    for (int i = 0; i < 4; ++i)
        users.push_back(Login("device-" + std::to_string(i)));
    ASSERT_EQ(Upload(users[0], 2, 1, 1, 70000).Status, 200);
    ASSERT_EQ(Upload(users[1], 2, 1, 1, 61000).Status, 200);
    ASSERT_EQ(Upload(users[2], 2, 1, 1, 65000).Status, 200);
    // Users are counted from 0 here but their ids from 1, so users[3] is user 4.
    ASSERT_EQ(Upload(users[3], 2, 1, 1, 61000).Status, 200); // ties user 2, later
    ASSERT_EQ(Upload(users[0], 2, 1, 1, 62000).Status, 200);
    const auto board = nlohmann::json::parse(
        Get("/api/GhostRace/TopForTournament?tournamentId=1&trackId=2&count=50", users[0].Token).Body);
    std::vector<std::pair<uint64_t, int64_t>> got;
    for (const auto& e : board)
        got.emplace_back(e["User"]["Id"], e["RaceTime"]);
    // User 1 appears once, with the later 62000 in place of the first 70000. Users 2 and 4 share
    // 61000, and user 2 leads because that run came in earlier.
    const std::vector<std::pair<uint64_t, int64_t>> expected = {
        {2, 61000}, {4, 61000}, {1, 62000}, {3, 65000}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(
        nlohmann::json::parse(
            Get("/api/GhostRace/TopForTournament?tournamentId=1&trackId=2&count=2", users[0].Token).Body)
            .size(),
        2u);
}

TEST_P(GhostRaceApi, SparringPicksOthersNearTheCallersBest)
{
    std::vector<Session> users;
    for (int i = 0; i < 16; ++i)
        users.push_back(Login("device-" + std::to_string(i)));
    // User i drives 60 s + i s; the caller (user 8, 68 s) meets the seven nearest others, the faster one
    // of a tie (64 s against 72 s) first.
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(Upload(users[i], 1, 0, 1, 60000 + 1000 * i).Status, 200);
    const auto ghosts = nlohmann::json::parse(
        Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=7",
            users[8].Token)
            .Body);
    std::vector<int64_t> times;
    for (const auto& g : ghosts)
    {
        times.push_back(g["RaceTime"]);
        EXPECT_FALSE(g["GhostData"].get<std::string>().empty());
    }
    // Seen from 68 s, the neighbours at 67 and 69, 66 and 70, 65 and 71 fill six places. The
    // seventh is a tie at 4 s distance between 64 and 72, which the faster one wins. The reply is
    // ordered by time, not by distance, and leaves out the caller's own 68000.
    const std::vector<int64_t> expected = {64000, 65000, 66000, 67000, 69000, 70000, 71000};
    EXPECT_EQ(times, expected);

    // More than seven are never sent; none for a count of 0.
    EXPECT_EQ(
        nlohmann::json::parse(
            Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=50",
                users[8].Token)
                .Body)
            .size(),
        7u);
    EXPECT_EQ(Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=0",
                  users[8].Token)
                  .Body,
              "[]");
    // A newcomer gets the top times.
    const auto newcomer = Login("device-new");
    // Without a best time of their own there is nothing to measure distance from, so the three
    // fastest of the sixteen come back: 60000, 61000 and 62000.
    const auto top = nlohmann::json::parse(
        Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=3",
            newcomer.Token)
            .Body);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]["RaceTime"], 60000);
    EXPECT_EQ(top[2]["RaceTime"], 62000);
}

// Posts fourteen bad uploads with the token of user 1, each wrong in one chosen respect.
// Afterwards neither user has a finished race and the store has no run, so a refusal must come
// before anything is written.
TEST_P(GhostRaceApi, RefusedUploadsSayWhyAndStoreNothing)
{
    const auto a = Login("device-A");
    const auto b = Login("device-B");
    // 64 MiB of zeros pack down to a small body, so a limit on the size received does not stop it;
    // the limit has to hold while unpacking too.
    std::vector<uint8_t> bomb = ZipUtil::CompressBytes(std::vector<uint8_t>(64 * 1024 * 1024, 0));
    std::vector<uint8_t> corrupt = Ghost(a.Id, 60.0f);
    // Half of a valid ghost: the beginning reads as a proper stream, and the damage shows only
    // when the data ends too early.
    corrupt.resize(corrupt.size() / 2);
    std::vector<uint8_t> notGzip(200, 0x5A);
    const std::vector<uint8_t> oversized(300 * 1024, 1);
    struct Case
    {
        const char* Name;
        std::string Body;
        int Status;
    };
    // Only the first case gives 403: its body is valid for user 2, but the token belongs to user
    // 1. The others are 400. "wrong variant" asks for variant 0 of track 2, while the leaderboard
    // test above uploads to variant 1 of that track with success. "ghost time mismatch" claims
    // 61000 ms for a ghost of 60 s.
    const Case cases[] = {
        {"another user's upload", UploadBody(b.Id, 1, 0, 1, 60000, Ghost(b.Id, 60.0f)), 403},
        {"not JSON", "{\"UserId\":", 400},
        {"wrong member type", R"({"UserId":"one","TrackId":1})", 400},
        {"no ghost", UploadBody(a.Id, 1, 0, 1, 60000, {}), 400},
        {"corrupt ghost", UploadBody(a.Id, 1, 0, 1, 60000, corrupt), 400},
        {"not gzip", UploadBody(a.Id, 1, 0, 1, 60000, notGzip), 400},
        {"gzip bomb", UploadBody(a.Id, 1, 0, 1, 60000, bomb), 400},
        {"oversized ghost", UploadBody(a.Id, 1, 0, 1, 60000, oversized), 400},
        {"ghost of another racer", UploadBody(a.Id, 1, 0, 1, 60000, Ghost(b.Id, 60.0f)), 400},
        {"ghost time mismatch", UploadBody(a.Id, 1, 0, 1, 61000, Ghost(a.Id, 60.0f)), 400},
        {"zero time", UploadBody(a.Id, 1, 0, 1, 0, Ghost(a.Id, 0.0f)), 400},
        {"unknown track", UploadBody(a.Id, 9, 0, 1, 60000, Ghost(a.Id, 60.0f)), 400},
        {"wrong variant", UploadBody(a.Id, 2, 0, 1, 60000, Ghost(a.Id, 60.0f)), 400},
        {"unknown tournament", UploadBody(a.Id, 1, 0, 77, 60000, Ghost(a.Id, 60.0f)), 400},
    };
    for (const auto& c : cases)
    {
        const auto reply = Post("/api/GhostRace", c.Body, a.Token);
        EXPECT_EQ(reply.Status, c.Status) << c.Name << ": " << reply.Body;
        // A client has to be told the reason, so an empty body counts as a failure even when the
        // status is right.
        EXPECT_FALSE(reply.Body.empty()) << c.Name;
    }
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1", a.Token).Body,
              R"({"Count":0})");
    EXPECT_EQ(Get("/api/GhostRace/FinishedRaceCount?userID=2&tournamentId=1", b.Token).Body,
              R"({"Count":0})");
    EXPECT_EQ(OpenStore()->ListRuns(10, 0).size(), 0u);
    const auto metrics = Get("/metrics").Body;
    // Seven of the fourteen cases are counted under bad_ghost. A case added to or taken from the
    // table may change this number.
    EXPECT_NE(metrics.find(R"(montaro_ghost_uploads_total{outcome="bad_ghost"} 7)"), std::string::npos)
        << metrics;
}

// All requests carry a valid token, so the statuses come from the queries themselves. A value that
// is no number, a missing count, an unknown track and a negative count give 400. A known path with
// the wrong method gives 405, an unknown path 404.
TEST_P(GhostRaceApi, ReadsRefuseMalformedQueries)
{
    const auto a = Login("device-A");
    EXPECT_EQ(Get("/api/GhostRace/SparringForTrackVariant?trackID=x&trackVariantID=0&tournamentId=1&count=7",
                  a.Token)
                  .Status,
              400);
    EXPECT_EQ(Get("/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1", a.Token)
                  .Status,
              400);
    EXPECT_EQ(Get("/api/GhostRace/TopForTournament?tournamentId=1&trackId=9&count=50", a.Token).Status, 400);
    EXPECT_EQ(Get("/api/GhostRace/TopForTournament?tournamentId=1&trackId=1&count=-1", a.Token).Status, 400);
    EXPECT_EQ(Get("/api/GhostRace", a.Token).Status, 405);
    EXPECT_EQ(Get("/api/Nothing", a.Token).Status, 404);
}

INSTANTIATE_TEST_SUITE_P(Backends, GhostRaceApi, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace
} // namespace ServerTests
