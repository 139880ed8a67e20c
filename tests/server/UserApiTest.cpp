/*
 * Checks the user endpoints over HTTP: sign-in, reading and changing a profile, name cleaning,
 * token checks, health and metrics. A test usually signs in with Login, passes the token it got to
 * Get, and compares the status or the exact JSON. The tests count on a store without users at the
 * start, since the first device must get id 1 and the second id 2. The last line runs the suite
 * once per storage backend.
 */
#include "server/auth/JwtSigner.h"
#include "tests/server/ServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <thread>

namespace ServerTests
{
namespace
{
using UserApi = ServerFixture;

// Takes the creation time out of a login reply, since it is known only at run time and the
// expected JSON needs it. It fits login replies only, where the user sits under "User"; the
// profile endpoints return the user without that wrapper.
std::string Created(const std::string& body)
{
    return nlohmann::json::parse(body)["User"]["created"];
}

TEST_P(UserApi, FirstSignInCreatesUserAndLaterOnesFindIt)
{
    const auto first = Login("device-A");
    // Comparing the whole text also pins the order of the fields and the avatar being written as a
    // plain integer.
    EXPECT_EQ(first.Body, R"({"token":")" + first.Token +
                              R"(","User":{"Id":1,"Username":"Player1","created":")" + Created(first.Body) +
                              R"(","Avatar":72340172838010880}})");
    const auto again = Login("device-A");
    EXPECT_EQ(again.Id, first.Id);
    EXPECT_EQ(Created(again.Body), Created(first.Body));
    EXPECT_EQ(Login("device-B").Id, 2u);

    // The device identifier is kept only as a hash.
    if (GetParam() == Backend::Sqlite)
    {
        std::ifstream db(Database.substr(7), std::ios::binary);
        std::stringstream bytes;
        bytes << db.rdbuf();
        // Recent writes may still sit in SQLite's write-ahead log and not yet in the main file, so
        // both are searched.
        std::ifstream wal(Database.substr(7) + "-wal", std::ios::binary);
        bytes << wal.rdbuf();
        EXPECT_EQ(bytes.str().find("device-A"), std::string::npos);
    }
}

TEST_P(UserApi, LoginRefusesBadQueries)
{
    // Each query breaks one thing: another login type, no token, an empty token, and a token of
    // 300 characters.
    EXPECT_EQ(Get("/api/User/auth?LoginType=Google&Token=x").Status, 400);
    EXPECT_EQ(Get("/api/User/auth?LoginType=Device").Status, 400);
    EXPECT_EQ(Get("/api/User/auth?LoginType=Device&Token=").Status, 400);
    EXPECT_EQ(Get("/api/User/auth?LoginType=Device&Token=" + std::string(300, 'x')).Status, 400);
}

TEST_P(UserApi, ProfileUpdateAndReadBack)
{
    const auto me = Login("device-A");
    // %20%26%20 decodes to " & ", so the ampersand becomes part of the name and does not start a
    // new parameter.
    const auto update =
        Get("/api/User/updateUserInfo?UserID=1&UserName=Bob%20%26%20Co&Avatar=506097522914230272", me.Token);
    ASSERT_EQ(update.Status, 200) << update.Body;
    const std::string expected = R"({"Id":1,"Username":"Bob & Co","created":")" + Created(me.Body) +
                                 R"(","Avatar":506097522914230272})";
    EXPECT_EQ(update.Body, expected);
    EXPECT_EQ(Get("/api/User/getUserInfo?UserID=1", me.Token).Body, expected);
    EXPECT_EQ(Get("/api/User/getUserInfo?UserID=99", me.Token).Status, 404);
}

TEST_P(UserApi, NamesAreCleanedBoundedAndStoredVerbatim)
{
    const auto me = Login("device-A");
    struct Case
    {
        std::string Query;
        int Status;
        std::string Stored;
    };
    // Control characters and U+202E, the right-to-left override, are dropped and spaces at both
    // ends are trimmed, while quotes, SQL and accented letters stay as sent. The last three are
    // refused: 25 letters are too many, %01%02 leaves nothing after cleaning, and %FF%FE is not
    // valid UTF-8.
    const Case cases[] = {
        {"A%01B%7F%0AC", 200, "ABC"},
        {"%20%20Ann%20", 200, "Ann"},
        {"'%3B%20DROP%20TABLE%20users%3B--", 200, "'; DROP TABLE users;--"},
        {"%22%20OR%201%3D1%20--%20%5C", 200, "\" OR 1=1 -- \\"},
        {"%E2%80%AEevil", 200, "evil"},
        {"%C3%A9l%C3%A8ve", 200, "\xC3\xA9l\xC3\xA8ve"},
        {std::string(25, 'x'), 400, ""},
        {"%01%02", 400, ""},
        {"%FF%FE", 400, ""},
    };
    for (const auto& c : cases)
    {
        const auto reply =
            Get("/api/User/updateUserInfo?UserID=1&UserName=" + c.Query + "&Avatar=1", me.Token);
        EXPECT_EQ(reply.Status, c.Status) << c.Query << " " << reply.Body;
        if (c.Status == 200)
        {
            EXPECT_EQ(nlohmann::json::parse(Get("/api/User/getUserInfo?UserID=1", me.Token).Body)["Username"],
                      c.Stored);
        }
    }
    // The users table survived the name above.
    EXPECT_EQ(Login("device-B").Id, 2u);
}

TEST_P(UserApi, OnlyTheOwnProfileCanChange)
{
    const auto a = Login("device-A");
    Login("device-B");
    const auto reply = Get("/api/User/updateUserInfo?UserID=2&UserName=Mallory&Avatar=1", a.Token);
    EXPECT_EQ(reply.Status, 403);
    // Reading another user's profile is allowed, so the first user's token can show that the name
    // is still the one given at sign-up.
    EXPECT_EQ(nlohmann::json::parse(Get("/api/User/getUserInfo?UserID=2", a.Token).Body)["Username"],
              "Player2");
}

TEST_P(UserApi, EveryEndpointButLoginNeedsAValidToken)
{
    const auto me = Login("device-A");
    using Montaro::Server::JwtSigner;
    const std::string secret = TestSecret;
    const std::vector<uint8_t> key(secret.begin(), secret.end());
    const std::vector<uint8_t> otherKey(32, 'k');
    const auto now = std::chrono::system_clock::now();
    // Issued five minutes ago for 60 seconds, so it ran out four minutes before now.
    const std::string expired =
        JwtSigner(key, std::chrono::seconds(60)).Issue(me.Id, now - std::chrono::minutes(5));
    const std::string forged = JwtSigner(otherKey, std::chrono::hours(1)).Issue(me.Id, now);
    const std::string valid = JwtSigner(key, std::chrono::hours(1)).Issue(me.Id, now);
    const std::string tampered = [&]
    {
        // Same signature, another user in the payload.
        const std::string other = JwtSigner(key, std::chrono::hours(1)).Issue(2, now);
        // The last dot parts the signature from the header and payload it covers, so this joins
        // user 2's claims to the signature made for user 1.
        return other.substr(0, other.rfind('.')) + valid.substr(valid.rfind('.'));
    }();
    // The length runs up to and including the last dot, so the token carries the valid payload and
    // ends in an empty signature.
    const std::string unsigned_ = "eyJhbGciOiJub25lIiwidHlwIjoiSldUIn0." +
                                  valid.substr(valid.find('.') + 1, valid.rfind('.') - valid.find('.'));

    const std::string targets[] = {
        "/api/User/getUserInfo?UserID=1",
        "/api/User/updateUserInfo?UserID=1&UserName=X&Avatar=1",
        "/api/GhostRace/SparringForTrackVariant?trackID=1&trackVariantID=0&tournamentId=1&count=7",
        "/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1",
        "/api/GhostRace/TopForTrackVariant?trackID=1&trackVariantID=0&includeGhostData=false&count=50",
        "/api/GhostRace/TopForTournament?tournamentId=1&trackId=1&count=50",
        "/api/Tournament/GetTournament?id=1",
        "/api/Tournament/GetTournamentWithSecret?secret=ABCDEFGHJK",
        "/api/Tournament/GetPublicTournaments",
    };
    for (const auto& target : targets)
    {
        for (const std::string& bad :
             {std::string(), expired, forged, tampered, unsigned_, std::string("junk")})
            EXPECT_EQ(Get(target, bad).Status, 401) << target << " with " << bad;
        // Only 401 is ruled out, as a request with a valid token may still fail for another
        // reason, such as a tournament that does not exist.
        EXPECT_NE(Get(target, valid).Status, 401) << target;
    }
    EXPECT_EQ(Post("/api/GhostRace", "{}", forged).Status, 401);
    EXPECT_EQ(Post("/api/Tournament/CreateTournament", "{}", expired).Status, 401);
}

TEST_P(UserApi, HealthAndMetrics)
{
    EXPECT_EQ(Get("/healthz").Status, 200);
    Login("device-A");
    // Sent without a token to produce the 401 counted below.
    Get("/api/User/getUserInfo?UserID=1");
    const std::string expected[] = {
        R"(montaro_http_requests_total{route="/api/User/auth",status="200"} 1)",
        R"(montaro_http_requests_total{route="/api/User/getUserInfo",status="401"} 1)",
        "montaro_http_request_duration_seconds_bucket{route=\"/api/User/auth\",le=\"+Inf\"} 1",
        "montaro_store_errors_total 0",
    };
    auto allThere = [&](const std::string& body)
    {
        for (const auto& line : expected)
            if (body.find(line) == std::string::npos)
                return false;
        return true;
    };
    // A request is counted once its answer is written, so the counts may trail the client by a moment.
    Reply metrics;
    // Tries up to 100 times, 20 ms apart, about two seconds in all; the checks after the loop then
    // name any line still missing.
    for (int i = 0; i < 100; ++i)
    {
        metrics = Get("/metrics");
        if (allThere(metrics.Body))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(metrics.Status, 200);
    for (const auto& line : expected)
        EXPECT_NE(metrics.Body.find(line), std::string::npos) << line << "\n" << metrics.Body;
}

INSTANTIATE_TEST_SUITE_P(Backends, UserApi, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);
} // namespace
} // namespace ServerTests
