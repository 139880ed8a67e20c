/*
 * Checks how runs become places on a board: through the HTTP endpoint, through the store directly,
 * and through the kept order used to choose sparring runs. Each test opens the fixture's store,
 * signs users in and stores runs before it asks for results. The whole suite runs once on SQLite
 * and once on Postgres, so both must order ties and drop old upload keys alike.
 */
#include "server/service/BoardRanks.h"
#include "server/service/SparringSelector.h"
#include "server/store/SqlStore.h"
#include "tests/server/ServerFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace ServerTests
{
namespace
{
using namespace Montaro::Server;
using BoardPlaces = ServerFixture;

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The rows as "place:name:time", to compare at a glance.
std::vector<std::string> Rows(const std::string& body)
{
    std::vector<std::string> out;
    for (const auto& e : nlohmann::json::parse(body))
        out.push_back(std::to_string(e["Place"].get<uint64_t>()) + ":" +
                      e["User"]["Username"].get<std::string>() + ":" +
                      std::to_string(e["RaceTime"].get<int64_t>()));
    return out;
}

TEST_P(BoardPlaces, TheCallersPlaceWithTwoAboveAndTwoBelow)
{
    // 60 players on race 1, player k at 10 000 + 10 k ms; players 30 and 31 tie, 30 uploaded first.
    auto store = OpenStore();
    std::vector<Session> users;
    for (int k = 1; k <= 60; ++k)
    {
        users.push_back(Login("device-" + std::to_string(k)));
        NewRun run;
        run.UserId = users.back().Id;
        run.Board = {GlobalTournamentId, 1, 0};
        // Player 31 gets player 30's time, 10300, in place of 10310. The loop stores runs in
        // order, so player 30's came first.
        run.RaceTimeMs = k == 31 ? 10300 : 10000 + 10 * k;
        run.GhostBase64 = "AA==";
        run.CreatedMs = Now();
        ASSERT_EQ(store->StoreRun(run).Status, StoreRunStatus::Stored);
    }
    // Another board's runs do not count.
    NewRun elsewhere;
    elsewhere.UserId = users[0].Id;
    elsewhere.Board = {GlobalTournamentId, 3, 0};
    // If boards were mixed, player 1's row on race 1 would show this 1 ms instead of 10010.
    elsewhere.RaceTimeMs = 1;
    elsewhere.GhostBase64 = "AA==";
    ASSERT_EQ(store->StoreRun(elsewhere).Status, StoreRunStatus::Stored);
    // Players count from 1 while the vector counts from 0.
    auto name = [&](int k) { return "Player" + std::to_string(users[static_cast<size_t>(k - 1)].Id); };
    // The count is the number of neighbours on each side, so a reply has up to twice that many
    // rows plus the caller's own.
    auto placeOf = [&](int k, int count)
    {
        const auto& token = users[static_cast<size_t>(k - 1)].Token;
        const auto reply =
            Get("/api/GhostRace/PlaceForTournament?tournamentId=1&trackId=1&count=" + std::to_string(count),
                token);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return Rows(reply.Body);
    };
    auto row = [&](int place, int k, int time)
    { return std::to_string(place) + ":" + name(k) + ":" + std::to_string(time); };

    EXPECT_EQ(placeOf(55, 2),
              (std::vector<std::string>{row(53, 53, 10530), row(54, 54, 10540), row(55, 55, 10550),
                                        row(56, 56, 10560), row(57, 57, 10570)}));
    // The tie: the earlier run stands ahead.
    EXPECT_EQ(placeOf(31, 1),
              (std::vector<std::string>{row(30, 30, 10300), row(31, 31, 10300), row(32, 32, 10320)}));
    // The ends of the board cut the neighbours short.
    EXPECT_EQ(placeOf(1, 2),
              (std::vector<std::string>{row(1, 1, 10010), row(2, 2, 10020), row(3, 3, 10030)}));
    EXPECT_EQ(placeOf(60, 2),
              (std::vector<std::string>{row(58, 58, 10580), row(59, 59, 10590), row(60, 60, 10600)}));
    // Asking for many gives at most ten each side.
    EXPECT_EQ(placeOf(40, 1000).size(), 21u);

    // Signed in but without a run: the reply is an empty list, not an error. An unknown track
    // gives 400, and a missing token 401.
    const auto stranger = Login("device-none");
    EXPECT_EQ(Get("/api/GhostRace/PlaceForTournament?tournamentId=1&trackId=1&count=2", stranger.Token).Body,
              "[]");
    EXPECT_EQ(
        Get("/api/GhostRace/PlaceForTournament?tournamentId=1&trackId=99&count=2", stranger.Token).Status,
        400);
    EXPECT_EQ(Get("/api/GhostRace/PlaceForTournament?tournamentId=1&trackId=1&count=2").Status, 401);
}

TEST_P(BoardPlaces, UploadKeysOlderThanADayAreLetGo)
{
    auto store = OpenStore();
    const auto user = store->SignInDevice("device-keys", 0, Now());
    NewRun run;
    run.UserId = user.Id;
    run.Board = {GlobalTournamentId, 1, 0};
    run.RaceTimeMs = 50000;
    run.GhostBase64 = "AA==";
    run.IdempotencyKey = "old-key";
    // One minute older than the lifetime of an upload key, so the key is already due to go.
    run.CreatedMs = Now() - SqlStore::UploadKeyLifetimeMs - 60'000;
    ASSERT_FALSE(store->StoreRun(run).Repeated);
    // The next upload (more than a prune interval later) lets the day-old key go and keeps its own.
    NewRun fresh = run;
    // Only the key and the creation time differ from the first run, so the key alone decides what
    // counts as a repeat.
    fresh.IdempotencyKey = "new-key";
    fresh.CreatedMs = Now();
    ASSERT_FALSE(store->StoreRun(fresh).Repeated);
    EXPECT_TRUE(store->StoreRun(fresh).Repeated) << "a fresh key is kept";
    // Sent after the fresh upload, because it is that upload which clears out old keys. Were
    // "old-key" still known, this would come back as repeated.
    NewRun retry = run;
    retry.CreatedMs = Now();
    EXPECT_FALSE(store->StoreRun(retry).Repeated) << "the day-old key was let go";
}

TEST_P(BoardPlaces, RejectedRunsAreListedAndReachNoBoard)
{
    auto store = OpenStore();
    const auto user = store->SignInDevice("device-rejected", 0, Now());
    NewRun run;
    run.UserId = user.Id;
    run.Board = {GlobalTournamentId, 2, 1};
    run.RaceTimeMs = 1234;
    run.GhostBase64 = "AA==";
    run.CreatedMs = Now();
    // The returned id is used below as the point after which the list goes on.
    const uint64_t first = store->StoreRejectedRun(run, "the car jumps");
    store->StoreRejectedRun(run, "too fast");
    const auto listed = store->ListRejectedRuns(10, 0);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Id, first);
    EXPECT_EQ(listed[0].UserId, user.Id);
    EXPECT_EQ(listed[0].Board.TrackId, 2u);
    EXPECT_EQ(listed[0].Reason, "the car jumps");
    EXPECT_EQ(listed[1].Reason, "too fast");
    // The second argument skips ids up to and including the given one, so only "too fast" is left.
    EXPECT_EQ(store->ListRejectedRuns(10, first).size(), 1u);
    // Neither the board nor the user's run count may show a rejected run.
    EXPECT_TRUE(store->Top(run.Board, 50, false).empty());
    EXPECT_EQ(store->CountRuns(user.Id, GlobalTournamentId), 0u);
}
TEST_P(BoardPlaces, SparringFromTheKeptOrderIsTheDatabasesChoice)
{
    // 30 users with many ties; each one's sparring chosen both ways must be the same runs.
    auto store = OpenStore();
    const BoardKey board{GlobalTournamentId, 1, 0};
    std::vector<uint64_t> users;
    for (int k = 0; k < 30; ++k)
    {
        users.push_back(store->SignInDevice("hash-" + std::to_string(k), 0, Now()).Id);
        NewRun run;
        run.UserId = users.back();
        run.Board = board;
        // Seven steps of 100, each with or without 50 more, give 14 different times for 30 users,
        // so ties are certain. Users 1 and 8, for example, both get 20100.
        run.RaceTimeMs = 20000 + 100 * (k % 7) + (k % 3 == 0 ? 50 : 0);
        run.GhostBase64 = "ghost" + std::to_string(k);
        run.CreatedMs = Now();
        ASSERT_EQ(store->StoreRun(run).Status, StoreRunStatus::Stored);
    }
    const uint64_t stranger = store->SignInDevice("hash-stranger", 0, Now()).Id;
    BoardRanks ranks(*store, std::chrono::milliseconds(1000));
    // Takes in both the run id and the ghost, so the two ways must agree on order and content.
    auto ids = [](const std::vector<RankedRun>& runs)
    {
        std::vector<std::string> out;
        for (const auto& r : runs)
            out.push_back(std::to_string(r.RunId) + "/" + r.GhostBase64);
        return out;
    };
    // Added last so that a user with no run on the board is compared too.
    users.push_back(stranger);
    for (const uint64_t user : users)
        for (const size_t count : {1u, 3u, 7u})
            EXPECT_EQ(ids(SparringSelector::Choose(*store, board, user, count, &ranks)),
                      ids(SparringSelector::Choose(*store, board, user, count)))
                << "user " << user << ", " << count;

    // The kept order stays until the board changes here (or it ages).
    const auto before = ranks.Of(board);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Rows.size(), 30u);
    NewRun late;
    late.UserId = stranger;
    late.Board = board;
    late.RaceTimeMs = 1;
    late.GhostBase64 = "late";
    ASSERT_EQ(store->StoreRun(late).Status, StoreRunStatus::Stored);
    // The store does not tell the ranks about a new run, so the same kept order comes back until
    // Forget.
    EXPECT_EQ(ranks.Of(board), before);
    ranks.Forget(board);
    const auto after = ranks.Of(board);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Rows.size(), 31u);
    // 1 ms beats every other time, so the stranger leads, and the lookup by user must point at
    // that same row, 0.
    EXPECT_EQ(after->Rows.front().UserId, stranger);
    EXPECT_EQ(after->RowOfUser.at(stranger), 0u);
}
} // namespace

// Without this the parameterised tests above would not run on any backend.
INSTANTIATE_TEST_SUITE_P(Backends, BoardPlaces, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace ServerTests
