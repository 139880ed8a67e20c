/*
 * Runs the game's own web handlers against a live server and checks what comes back, once per
 * database backend. The handlers answer through a success and a failure callback, which the tests
 * turn into a result with Await or wait for with PumpUntil. The signed-in user is shared state:
 * Use() settles under whose sign-in the next requests go out, so its place between the calls
 * matters. The first test follows two players through the global and a private tournament; the
 * others cover refusals, awkward device ids and public tournaments.
 */
#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/application/LeaderboardEntry.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/online/TournamentsHttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "tests/e2e/client_server/ClientServerFixture.h"
#include "tests/e2e/client_server/GameClient.h"

#include <cstdlib>
#include <ctime>

namespace ClientServerTests
{
namespace
{
namespace App = Montaro::Models::Application;
using namespace WebApi;
using ServerTests::Backend;

using GameAgainstServer = ClientServerFixture;

// The device's clock two hours ahead of UTC while the tournament is made, as on a player's phone.
class LocalZone
{
public:
    // TZ belongs to the whole process, so an object of this class should live only as long as the
    // code that needs the zone.
    explicit LocalZone(const char* zone)
    {
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        if (const char* old = std::getenv("TZ"))
            _old = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; without it, local time conversions could go on using
        // the previous zone.
        tzset();
    }
    ~LocalZone()
    {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

// Compares the downloaded run with the sent one after passing the latter through the same format
// and parse, which is why times and positions can be tested for exact equality. The driven values
// themselves are only matched within a tolerance. A fatal failure leaves this helper alone, and
// the calling test goes on.
void ExpectSameFrames(const GhostRecordFileData& got, const GhostRecordFileData& sent)
{
    // What travels is quantized: the downloaded run must read back exactly as the sent bytes do.
    const auto expected = GhostRecordFileData::Parse(GhostRecordFileData::GetFormatedData(sent));
    ASSERT_TRUE(expected);
    // Frames are matched by index below, so the counts have to agree first.
    ASSERT_EQ(got.Frames.size(), sent.Frames.size());
    for (size_t i = 0; i < got.Frames.size(); ++i)
    {
        const GhostMovementFrame& a = got.Frames[i];
        const GhostMovementFrame& b = expected->Frames[i];
        ASSERT_EQ(a.Time, b.Time) << i;
        ASSERT_EQ(a.Position.x, b.Position.x) << i;
        ASSERT_EQ(a.Position.y, b.Position.y) << i;
        ASSERT_EQ(a.Position.z, b.Position.z) << i;
        ASSERT_EQ(a.RotationEuler.y, b.RotationEuler.y) << i;
        // And close to what was driven.
        ASSERT_NEAR(a.Position.x, sent.Frames[i].Position.x, 0.01f) << i;
        ASSERT_NEAR(a.Time, sent.Frames[i].Time, 0.001f) << i;
    }
    EXPECT_EQ(got.RacerId, sent.RacerId);
    EXPECT_EQ(got.CarId, sent.CarId);
    EXPECT_FLOAT_EQ(got.RaceTime, sent.RaceTime);
}

TEST_P(GameAgainstServer, TwoPlayersRaceTheGlobalTournamentAndAPrivateOne)
{
    // Two devices, two users.
    const auto a = SignIn("phone-of-ann");
    ASSERT_TRUE(a) << Errors();
    const auto b = SignIn("tablet-of-bo");
    ASSERT_TRUE(b) << Errors();
    EXPECT_NE(a->Profile->Id, 0u);
    EXPECT_NE(a->Profile->Id, b->Profile->Id);
    EXPECT_EQ(a->Profile->Username(), "Player" + std::to_string(a->Profile->Id));

    // The avatar window's update: the name reaches the server as typed.
    a->Use();
    // The ampersand, the plus sign, the non-ASCII letter and the double space would each be
    // changed or cut off by careless encoding on the way.
    const std::string name = "Ann & Bo + Zoë  Racing";
    // Five values packed into one number. The checks below read back 7 and 5, which each occur
    // once in the list, so fields that changed places would show.
    const uint64_t avatar = AvatarHelper::Encode({7, 2, 3, 4, 5});
    const auto updated =
        Await<std::string>([&](auto ok, auto failed)
                           { UserHttpHandler::UpdateUserInfo(a->Profile->Id, name, avatar, ok, failed); });
    ASSERT_TRUE(updated) << Errors();
    const auto readBack = Await<std::shared_ptr<App::UserProfile>>(
        [&](auto ok, auto failed) { UserHttpHandler::GetUserInfo(a->Profile->Id, ok, failed); });
    ASSERT_TRUE(readBack) << Errors();
    EXPECT_EQ((*readBack)->Username(), name);
    EXPECT_EQ((*readBack)->Avatar->Number(), 7);
    EXPECT_EQ((*readBack)->Avatar->OutlineColorID(), 5);

    // Ann's run on track 1 (variant 0) of the global tournament.
    const float time = 65.4321f;
    const GhostRecordFileData run = DrivenRun(a->Profile->Id, time, 400);
    int status = 0;
    ASSERT_TRUE(UploadRun(1, 0, App::Tournament::GlobalID, a->Profile->Id, time, run, &status))
        << status << "\n"
        << Errors();

    // Bo's sparring ghosts hold Ann's run, which decodes to the frames she drove.
    b->Use();
    const auto ghosts = Await<GhostsHttpHandler::RecordedTracks>(
        [&](auto ok, auto failed)
        { GhostsHttpHandler::GetGhosts(1, 0, App::Tournament::GlobalID, 7, ok, failed); });
    ASSERT_TRUE(ghosts) << Errors();
    // The database is fresh for the test, so Ann's upload is the only run there can be.
    ASSERT_EQ(ghosts->size(), 1u);
    const App::RecordedTrack& ghost = *ghosts->front();
    EXPECT_EQ(ghost.User->Id, a->Profile->Id);
    EXPECT_EQ(ghost.User->Username(), name);
    // The time comes back in whole thousandths: 65.4321 seconds become 65432, and the last digit
    // is lost. The boards below therefore show 65.432 and not the time that was uploaded.
    EXPECT_EQ(ghost.RaceTime, 65432);
    const auto decoded = GhostRecordFileData::Parse(ghost.GhostData);
    ASSERT_TRUE(decoded);
    ExpectSameFrames(*decoded, run);

    // The global board and Ann's count.
    const auto top = Await<LeaderboardsHttpHandler::Entries>(
        [&](auto ok, auto failed)
        { LeaderboardsHttpHandler::GetTopRacesForTournament(App::Tournament::GlobalID, 1, 50, ok, failed); });
    ASSERT_TRUE(top) << Errors();
    ASSERT_EQ(top->size(), 1u);
    EXPECT_EQ(top->front()->User->Username(), name);
    EXPECT_FLOAT_EQ(top->front()->RaceTime, 65.432f);
    // Bo has no run there: no place of his own.
    const auto noPlace = Await<LeaderboardsHttpHandler::PlacedEntries>(
        [&](auto ok, auto failed)
        { LeaderboardsHttpHandler::GetPlaceForTournament(App::Tournament::GlobalID, 1, 2, ok, failed); });
    // Having no place is a successful answer with an empty list, not a failure.
    ASSERT_TRUE(noPlace) << Errors();
    EXPECT_TRUE(noPlace->empty());
    const auto board = Await<LeaderboardsHttpHandler::Entries>(
        [&](auto ok, auto failed) { LeaderboardsHttpHandler::GetLeaderboard(1, 0, ok, failed); });
    ASSERT_TRUE(board) << Errors();
    ASSERT_EQ(board->size(), 1u);
    EXPECT_FLOAT_EQ(board->front()->RaceTime, 65.432f);

    // The place request names no user, so the same call that gave Bo an empty list must now find
    // Ann's run.
    a->Use();
    const auto place = Await<LeaderboardsHttpHandler::PlacedEntries>(
        [&](auto ok, auto failed)
        { LeaderboardsHttpHandler::GetPlaceForTournament(App::Tournament::GlobalID, 1, 2, ok, failed); });
    ASSERT_TRUE(place) << Errors();
    ASSERT_EQ(place->size(), 1u);
    EXPECT_EQ(place->front().Place, 1u);
    EXPECT_EQ(place->front().Entry->User->Username(), name);
    const auto count = Await<uint32_t>(
        [&](auto ok, auto failed)
        { GhostsHttpHandler::GetFinishedRaceCount(a->Profile->Id, App::Tournament::GlobalID, ok, failed); });
    ASSERT_TRUE(count) << Errors();
    EXPECT_EQ(*count, 1u);

    // Ann makes a private tournament on track 2 from a device whose clock is two hours ahead.
    App::Tournament created;
    created.Name = "Friday night & co";
    created.RaceCount = 3;
    created.TrackId = 2;
    created.LapCount = 2;
    // Declared outside the block, so that the secret outlives the changed time zone.
    std::optional<std::string> secret;
    {
        // POSIX zone strings count westwards, so -02 means two hours ahead of UTC. The zone stays
        // set until the request has been answered and is put back at the end of the block.
        LocalZone zone("XYZ-02");
        // What the device's clock shows: at 12:00 UTC this is 14:00, and the tournament must still
        // start at 12:00 UTC.
        const auto localNow = Runtime::DateTime::UtcNow().AddSeconds(2 * 3600);
        created.From = localNow;
        created.To = localNow.AddSeconds(24 * 3600);
        secret = Await<std::string>([&](auto ok, auto failed)
                                    { TournamentsHttpHandler::CreateTournament(created, ok, failed); });
    }
    ASSERT_TRUE(secret) << Errors();
    ASSERT_EQ(secret->size(), 10u);

    // Bo joins with the secret; the tournament is running now, in UTC.
    b->Use();
    const auto joined = Await<TournamentsHttpHandler::TournamentPtr>(
        [&](auto ok, auto failed) { TournamentsHttpHandler::GetTournamentWithSecret(*secret, ok, failed); });
    ASSERT_TRUE(joined) << Errors();
    // Refers to the tournament owned by joined, which lives to the end of the test.
    const App::Tournament& t = **joined;
    EXPECT_NE(t.Id, 0u);
    EXPECT_FALSE(t.IsGlobal());
    EXPECT_EQ(t.Name, created.Name);
    EXPECT_EQ(t.TrackId, 2u);
    EXPECT_EQ(t.RaceCount, 3u);
    EXPECT_EQ(t.LapCount, 2u);
    EXPECT_FALSE(t.IsPublic);
    EXPECT_EQ(t.Pwd, *secret);
    EXPECT_NE(t.DeepLink.find(*secret), std::string::npos);
    ASSERT_TRUE(t.Owner);
    EXPECT_EQ(t.Owner->Username(), name);
    // Sending local time unconverted would be off by 7200 seconds. The 120 allowed only cover the
    // time the test itself takes.
    EXPECT_LT(std::abs(t.From.SecondsSince(Runtime::DateTime::UtcNow())), 120.0);
    EXPECT_EQ(t.GetStatus(), App::Tournament::Status::Active);

    // Bo races it (track 2, variant 1) and tops its board.
    const float boTime = 81.25f;
    ASSERT_TRUE(
        UploadRun(2, 1, t.Id, b->Profile->Id, boTime, DrivenRun(b->Profile->Id, boTime, 300), &status))
        << status << "\n"
        << Errors();
    const auto tournamentTop = Await<LeaderboardsHttpHandler::Entries>(
        [&](auto ok, auto failed)
        { LeaderboardsHttpHandler::GetTopRacesForTournament(t.Id, 2, 50, ok, failed); });
    ASSERT_TRUE(tournamentTop) << Errors();
    ASSERT_EQ(tournamentTop->size(), 1u);
    EXPECT_EQ(tournamentTop->front()->User->Id, b->Profile->Id);
    EXPECT_FLOAT_EQ(tournamentTop->front()->RaceTime, 81.25f);
    const auto boCount =
        Await<uint32_t>([&](auto ok, auto failed)
                        { GhostsHttpHandler::GetFinishedRaceCount(b->Profile->Id, t.Id, ok, failed); });
    ASSERT_TRUE(boCount) << Errors();
    EXPECT_EQ(*boCount, 1u);
    // The global board is untouched by the tournament run.
    const auto globalAgain = Await<LeaderboardsHttpHandler::Entries>(
        [&](auto ok, auto failed)
        { LeaderboardsHttpHandler::GetTopRacesForTournament(App::Tournament::GlobalID, 2, 50, ok, failed); });
    // Bo's run was on track 2, so the global board is asked for that same track: a run filed under
    // the wrong tournament would appear here. Ann's global run was on track 1 and does not show.
    ASSERT_TRUE(globalAgain);
    EXPECT_TRUE(globalAgain->empty());
}

TEST_P(GameAgainstServer, RefusalsReachTheFailureSideOnly)
{
    const auto a = SignIn("phone-of-ann");
    ASSERT_TRUE(a) << Errors();
    const auto b = SignIn("tablet-of-bo");
    ASSERT_TRUE(b) << Errors();

    // Bo's token cannot upload as Ann: logged, no event.
    int status = 0;
    // Bo signed in last and no Use() follows, so the upload goes out under his sign-in while
    // naming Ann as the racer.
    EXPECT_FALSE(UploadRun(1, 0, App::Tournament::GlobalID, a->Profile->Id, 50.0f,
                           DrivenRun(a->Profile->Id, 50.0f, 50), &status));
    EXPECT_EQ(status, 403);
    EXPECT_TRUE(Log->Contains(Runtime::LogLevel::Error, "403: ")) << Errors();

    // A wrong secret, and a sign-in whose token is later dropped.
    bool failed = false;
    // The made-up secret has ten characters like a real one, so its length alone does not give it
    // away. The success callback fails the test if it is ever called.
    TournamentsHttpHandler::GetTournamentWithSecret(
        "ZZZZZZZZZZ", [](auto) { ADD_FAILURE() << "a wrong secret found a tournament"; },
        [&] { failed = true; });
    ASSERT_TRUE(PumpUntil([&] { return failed; }));

    HttpHandler::ResetJWTToken();
    // The callbacks capture this flag by reference, so it may be cleared for the next request only
    // once the previous one has answered.
    failed = false;
    GhostsHttpHandler::GetGhosts(
        1, 0, 1, 7, [](auto) { ADD_FAILURE() << "ghosts without a token"; }, [&] { failed = true; });
    ASSERT_TRUE(PumpUntil([&] { return failed; }));
}

TEST_P(GameAgainstServer, DeviceIdsAndPublicTournamentsTravelIntact)
{
    // Query-significant characters in a device id: the same id finds the same user, a near one not.
    const auto odd = SignIn("dev&id=1 +x/%");
    ASSERT_TRUE(odd) << Errors();
    const auto again = SignIn("dev&id=1 +x/%");
    ASSERT_TRUE(again) << Errors();
    EXPECT_EQ(again->Profile->Id, odd->Profile->Id);
    // An unescaped ampersand would cut the odd id down to "dev", and this sign-in would then find
    // the same user.
    const auto near = SignIn("dev");
    ASSERT_TRUE(near) << Errors();
    EXPECT_NE(near->Profile->Id, odd->Profile->Id);

    // A public tournament made by the operators reaches the tournament list and can be opened by id.
    std::string out;
    // Runs the server's own command line to its end on the same database the running server uses.
    // A non-zero exit code stops the test and prints the command's output.
    ASSERT_EQ(ServerTests::ServerProcess::RunToEnd(
                  {"admin", "create-tournament", "--db", Database, "--tables", Dir.Path().string(), "--name",
                   "Winter Open", "--track", "3", "--to", "2099-01-01T00:00:00Z", "--laps", "4"},
                  {}, out),
              0)
        << out;
    const auto list = Await<std::vector<TournamentsHttpHandler::TournamentPtr>>(
        [&](auto ok, auto failed) { TournamentsHttpHandler::GetPublicTournaments(ok, failed); });
    ASSERT_TRUE(list) << Errors();
    // One entry proves two things: the new tournament is listed and the global one is left out.
    ASSERT_EQ(list->size(), 1u);
    const App::Tournament& open = *list->front();
    EXPECT_EQ(open.Name, "Winter Open");
    EXPECT_EQ(open.TrackId, 3u);
    EXPECT_EQ(open.LapCount, 4u);
    EXPECT_TRUE(open.IsPublic);
    EXPECT_EQ(open.To, *Runtime::DateTime::ParseIso8601("2099-01-01T00:00:00Z"));
    // The command was given no start time, so it has to fill in one that is not in the future. The
    // end in 2099 keeps the tournament open.
    EXPECT_EQ(open.GetStatus(), App::Tournament::Status::Active);
    const auto byId = Await<TournamentsHttpHandler::TournamentPtr>(
        [&](auto ok, auto failed) { TournamentsHttpHandler::GetTournament(open.Id, ok, failed); });
    ASSERT_TRUE(byId) << Errors();
    EXPECT_EQ((*byId)->Name, "Winter Open");

    // The global tournament is not listed but opens by its id.
    const auto global = Await<TournamentsHttpHandler::TournamentPtr>(
        [&](auto ok, auto failed)
        { TournamentsHttpHandler::GetTournament(App::Tournament::GlobalID, ok, failed); });
    ASSERT_TRUE(global) << Errors();
    EXPECT_TRUE((*global)->IsGlobal());
    EXPECT_EQ((*global)->Name, "GLOBAL");
}

// Each of the three tests runs once per backend, six runs in all, with BackendName supplying the
// suffix that tells them apart.
INSTANTIATE_TEST_SUITE_P(Backends, GameAgainstServer, testing::Values(Backend::Sqlite, Backend::Postgres),
                         ServerTests::BackendName);
} // namespace
} // namespace ClientServerTests
