/*
 * Runs the race's ghost controller with a real race, ghost manager and settings, on cars built by
 * a test factory. Downloaded tracks go in through Initialize, which parses them, replaces id and
 * time with the server's and adds other players' runs to the ranking; once the race starts, ghost
 * cars appear and replay their frames. The player's own run is recorded meanwhile and handed on a
 * second after the finish. The tests follow both paths, including damaged downloads, hidden ghosts
 * and the personal best, which races without a rank and serves as the split reference. Settings
 * and tracks must be in place before Initialize, and Initialize must come before Start.
 */
#include "game/ghosts/RaceGhostManagerController.h"
#include "game/ghosts/GhostCarController.h"
#include "game/ghosts/GhostManager.h"
#include "game/ghosts/PersonalBestGhost.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/ghosts/format/BinaryWriter.h"
#include "game/ghosts/format/ZipUtil.h"
#include "game/models/application/CarData.h"
#include "game/models/application/Race.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "game/startup/SettingsController.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/graphics/ICarObjectView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Montaro::Models::Application;

namespace
{
// An empty component that gives the ghost manager an object in the scene to run its routines on.
class Holder : public Runtime::Component
{
};

GhostRecordFileData Record(const std::string& name, int frameCount)
{
    GhostRecordFileData data;
    data.RacerId = 999; // the server's user id is written over this
    data.RacerName = name;
    data.CarId = 2;
    data.CarSkinID = 1;
    data.RaceTime = 1.0f; // and the server's time over this
    for (int i = 0; i < frameCount; ++i)
        data.Frames.push_back({0.25f * static_cast<float>(i), {static_cast<float>(i), 0.0f, 5.0f}, {}});
    return data;
}

// The writer refuses an empty run, so a record without frames is cut from a one-frame record.
std::vector<uint8_t> RecordWithoutFrames(const std::string& name)
{
    std::vector<uint8_t> raw = GhostRecordFileData::WriteUncompressed(Record(name, 1));
    // The single frame is the last thing in the uncompressed record, so cutting FrameBytes off the
    // end removes exactly that.
    raw.resize(raw.size() - GhostRecordFileData::FrameBytes);
    // Once the frame is gone, the record ends with the int32 frame count followed by seven floats,
    // so the count starts 4 + 28 = 32 bytes before the end. It must be zeroed to agree with the
    // missing frame. A change to the record's layout has to be repeated here.
    const size_t countAt = raw.size() - 7 * sizeof(float) - sizeof(int32_t);
    std::memset(raw.data() + countAt, 0, sizeof(int32_t));
    return ZipUtil::CompressBytes(raw);
}

// Builds a download as the server lists it, with the time in milliseconds, while the record inside
// holds seconds.
std::shared_ptr<RecordedTrack> Track(uint64_t userId, const std::string& name, int64_t ms,
                                     std::vector<uint8_t> ghostData)
{
    auto track = std::make_shared<RecordedTrack>();
    track->User = std::make_shared<UserProfile>();
    track->User->Id = userId;
    track->User->SetUsername(name);
    track->RaceTime = ms;
    track->GhostData = std::move(ghostData);
    return track;
}

// The name goes into both the server's user and the record, but the record's own id and time stay
// at the placeholder values from Record.
std::shared_ptr<RecordedTrack> Good(uint64_t userId, const std::string& name, int64_t ms, int frames = 12)
{
    return Track(userId, name, ms, GhostRecordFileData::GetFormatedData(Record(name, frames)));
}

constexpr uint64_t PlayerId = 7;

class RaceGhosts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the preferences at this test's own folder before the settings controller is made,
        // so tests that switch settings don't affect each other.
        Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        Settings = std::make_shared<SettingsController>(nullptr);
        Spawn.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
        Checkpoints = &Scene.CreateGameObject("Checkpoints").AddComponent<CheckPointsManager>();

        // The same driver object goes into the race and, below, to the controller as the player.
        // Its user id is what marks a downloaded run as the player's own.
        auto player = std::make_shared<DriverData>();
        player->User = std::make_shared<UserProfile>();
        player->User->Id = PlayerId;
        player->User->SetUsername("Me");
        player->CarData = std::make_shared<CarData>();
        TheRace->AddDriver(player, true);

        // The factory places the car where the manager asks and adds the modules and ghost
        // controller. It ignores the car data, since most tests here need no graphics.
        Manager =
            std::make_shared<GhostManager>(RoutineHolder,
                                           [this](Runtime::Vector3 position, Runtime::Quaternion rotation,
                                                  const CarData*) -> Runtime::GameObject&
                                           {
                                               Runtime::GameObject& car = Scene.CreateGameObject("GhostCar");
                                               car.GetTransform().SetPosition(position);
                                               car.GetTransform().SetRotation(rotation);
                                               car.AddComponent<ModulesController>();
                                               car.AddComponent<GhostCarController>();
                                               return car;
                                           });
        Manager->Spawnpoint = Spawn.GetTransform();
        Manager->Race = TheRace;
        Manager->_settings = Settings;

        Controller.PlayerDriverData = player;
        Controller._playerGraphics = PlayerCar.GetTransform();
        Controller.GhostManager = Manager;
        Controller.Race = TheRace;
        Controller.checkPointsManager = Checkpoints;
        // Track 3, variant 1 and tournament 1 are the values that the save test expects back and
        // that StoredBest uses as its key.
        Controller._currentRace = std::make_shared<Montaro::Models::Application::Race>();
        Controller._currentRace->ID = 3;
        Controller._currentRace->TrackVariant = 1;
        Controller._currentTournament = std::make_shared<Tournament>();
        Controller._currentTournament->Id = 1;
    }
    // Runs before the fixture's members are destroyed, so the controller lets go while the engine,
    // scene and cars still exist.
    void TearDown() override { Controller.Deinitialize(); }

    // Gives the user names in ranking order, so tests can compare both membership and order.
    std::vector<std::string> RankedNames() const
    {
        std::vector<std::string> names;
        for (const auto& driver : TheRace->GetDriverDataSortedByTime())
            names.push_back(driver->Driver->User->Username());
        return names;
    }

    // The order of these members matters: the scene needs the engine, the objects need the scene,
    // and destruction runs the other way, with the controller going first and the folder last.
    TestSupport::TempDir _dir;
    Runtime::Engine Engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& Scene = Runtime::SceneManager::CreateScene("Race");
    Holder& RoutineHolder = Scene.CreateGameObject("Ghosts").AddComponent<Holder>();
    Runtime::GameObject& PlayerCar = Scene.CreateGameObject("PlayerGraphics");
    Runtime::GameObject& Spawn = Scene.CreateGameObject("Spawnpoint");
    CheckPointsManager* Checkpoints = nullptr;
    std::shared_ptr<SettingsController> Settings;
    // The leading :: picks the race of the game over the model class of the same name, which the
    // using directive above also brings in.
    std::shared_ptr<::Race> TheRace = std::make_shared<::Race>();
    std::shared_ptr<GhostManager> Manager;
    RaceGhostManagerController Controller;
};
} // namespace

// Puts good and bad downloads into one list, so that a bad one is also shown not to disturb its
// neighbours. Being kept, ranked and shown are separate results: a record without frames has a
// time to rank but nothing to replay, and the player's own run is kept but neither ranked nor
// shown.
TEST_F(RaceGhosts, BadOrEmptyDownloadsAreSkippedAndTheRestRace)
{
    struct Case
    {
        const char* Name;
        std::shared_ptr<RecordedTrack> Track;
        bool Kept;    // parsed and held for the race
        bool Ranked;  // a driver of the race
        bool Shown;   // a ghost car
        int Warnings; // warnings logged for it
    };
    std::vector<uint8_t> truncated = GhostRecordFileData::GetFormatedData(Record("Cut", 12));
    // Half of the compressed bytes still begin as a valid GZIP stream, so the failure comes later
    // than for the garbled case.
    truncated.resize(truncated.size() / 2);
    // These bytes lack the GZIP header, so unpacking fails at once. The wrong signature case below
    // is valid GZIP and fails only after it has been unpacked.
    const std::vector<uint8_t> notGzip = {'G', 'h', 'R', '6', 1, 2, 3};
    const Case cases[] = {
        {"a good run", Good(11, "Ann", 61000), true, true, true, 0},
        {"no ghost data", Track(12, "Empty", 62000, {}), false, false, false, 0},
        {"a broken GZIP stream", Track(13, "Garbled", 63000, notGzip), false, false, false, 1},
        {"a truncated record", Track(14, "Cut", 64000, truncated), false, false, false, 1},
        {"a wrong signature", Track(15, "Alien", 65000, ZipUtil::Compress("\x04XyZ6rest")), false, false,
         false, 1},
        {"a record without frames", Track(16, "Still", 66000, RecordWithoutFrames("Still")), true, true,
         false, 0},
        {"the player's own run", Good(PlayerId, "Me again", 60000), true, false, false, 0},
        {"another good run", Good(17, "Bob", 59000), true, true, true, 0},
    };
    RaceGhostManagerController::RecordedTracks tracks;
    for (const Case& c : cases)
        tracks.push_back(c.Track);

    Runtime::ScopedLogCapture log;
    Controller.Initialize(tracks);
    TheRace->Start();

    std::vector<std::string> kept;
    for (const auto& ghost : Controller.RecordedGhosts())
        kept.push_back(ghost.Track->User->Username());
    size_t warnings = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string name = c.Track->User->Username();
        EXPECT_EQ(std::find(kept.begin(), kept.end(), name) != kept.end(), c.Kept);
        const auto ranked = RankedNames();
        EXPECT_EQ(std::find(ranked.begin(), ranked.end(), name) != ranked.end(), c.Ranked);
        const bool shown = Runtime::GameObject::Find("Ghost " + name) != nullptr;
        EXPECT_EQ(shown, c.Shown);
        // The warning must carry the user's name, which lets each case count its own.
        EXPECT_EQ(log.Count("Ghost of \"" + name + "\" skipped"), static_cast<size_t>(c.Warnings));
        warnings += static_cast<size_t>(c.Warnings);
    }
    // The total equals the sum over the cases, so no skip was logged under another name.
    EXPECT_EQ(log.Count("skipped"), warnings);
    // Ranked by the server's times, the player (no time yet) first.
    EXPECT_EQ(RankedNames(), (std::vector<std::string>{"Me", "Bob", "Ann", "Still"}));
    // Only Ann and Bob have both frames to replay and an id other than the player's.
    EXPECT_EQ(Manager->Ghosts().size(), 2u);
}

TEST_F(RaceGhosts, ServerIdAndTimeReplaceTheRecordsOwn)
{
    // The id is wider than 32 bits. The record keeps the low half, so 0x500000021 becomes 0x21,
    // and 65432 ms becomes 65.432 s.
    Controller.Initialize(RaceGhostManagerController::RecordedTracks{Good(0x5'0000'0021ull, "Ann", 65432)});
    ASSERT_EQ(Controller.RecordedGhosts().size(), 1u);
    const GhostRecordFileData& data = Controller.RecordedGhosts()[0].Data;
    EXPECT_EQ(data.RacerId, 0x21);
    EXPECT_FLOAT_EQ(data.RaceTime, 65.432f);
}

TEST_F(RaceGhosts, NoListMeansARaceWithoutGhosts)
{
    Controller.Initialize(std::nullopt);
    TheRace->Start();
    // The one driver is the player added in SetUp.
    EXPECT_EQ(TheRace->DriverCount(), 1u);
    EXPECT_TRUE(Manager->Ghosts().empty());
}

TEST_F(RaceGhosts, HiddenGhostsStillCountInTheRanking)
{
    // Switched off before Initialize, so no car is ever made, while both runs still enter the
    // ranking.
    Settings->ShowGhosts.SetValue(false);
    Controller.Initialize(
        RaceGhostManagerController::RecordedTracks{Good(11, "Ann", 61000), Good(12, "Bob", 61000)});
    TheRace->Start();
    EXPECT_TRUE(Manager->Ghosts().empty());
    // Equal times keep the download order.
    EXPECT_EQ(RankedNames(), (std::vector<std::string>{"Me", "Ann", "Bob"}));
}

TEST_F(RaceGhosts, GhostsStartAtTheSpawnPointAndReplayWithTheRaceClock)
{
    // Forty frames cover 9.75 s, so the replay is still under way at the one-second check.
    Controller.Initialize(RaceGhostManagerController::RecordedTracks{Good(11, "Ann", 61000, 40)});
    TheRace->Start();
    ASSERT_EQ(Manager->Ghosts().size(), 1u);
    Runtime::Transform& ghost = Manager->Ghosts()[0]->GetTransform();
    EXPECT_FLOAT_EQ(ghost.Position().x, 3.0f); // spawn point until its first frame
    Engine.RunFrames(60);
    // One second in: frame 4 of a run moving 1 m per 0.25 s along X (quantised to the box).
    EXPECT_NEAR(ghost.Position().x, 4.0f, 0.1f);
    // The spawn point has z = 4 and each recorded frame z = 5, so this value can only come from
    // the replay.
    EXPECT_NEAR(ghost.Position().z, 5.0f, 1e-3f);
}

TEST_F(RaceGhosts, ThePlayersRunIsSavedOneSecondAfterTheFinish)
{
    struct Saved
    {
        uint32_t Track, Variant, Tournament;
        GhostRecordFileData Record;
    };
    std::vector<Saved> saved;
    // Takes the place of the upload and keeps what it is given. The reference capture is fine
    // because the list lives as long as the test body.
    Controller.SaveCallback = [&](uint32_t track, uint32_t variant, uint32_t tournament,
                                  const GhostRecordFileData& record) {
        saved.push_back({track, variant, tournament, record});
    };
    Controller.Initialize(std::nullopt);
    TheRace->Start();
    Engine.RunFrames(120);
    // No checkpoints are driven through here, so the finish time is set by hand; it must be there
    // before Finish for the record to carry it.
    Checkpoints->raceTime = 2.0f;
    TheRace->Finish();
    // 55 frames are about 0.92 s after the finish, just too early for the save. The next 10 bring
    // it to about 1.08 s.
    Engine.RunFrames(55);
    EXPECT_TRUE(saved.empty());
    Engine.RunFrames(10);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Track, 3u);
    EXPECT_EQ(saved[0].Variant, 1u);
    EXPECT_EQ(saved[0].Tournament, 1u);
    EXPECT_FLOAT_EQ(saved[0].Record.RaceTime, 2.0f);
    EXPECT_EQ(saved[0].Record.RacerName, "Me");
    // Recording goes on during the second after the finish, so the run covers 2 + 1 s and has at
    // least 3 / 0.25 = 12 samples.
    EXPECT_GE(saved[0].Record.Frames.size(), 12u); // three seconds sampled every 0.25 s
}

namespace
{
// Keeps the avatar the ghost's car presenter hands on.
class AvatarKeepingView : public Runtime::Component, public ICarObjectView
{
public:
    void SetUserAvatar(std::shared_ptr<UserAvatar> avatar) override { Avatar = std::move(avatar); }
    // The remaining setters do nothing, as the test reads the car's other values from the
    // presenter.
    void SetPrefab(const ModelTemplate&) override {}
    void SetColor(Runtime::Color, Runtime::Color, Runtime::Color) override {}
    void SetDecal(int, int) override {}
    void SetRoofDecoration(int, int) override {}
    std::shared_ptr<UserAvatar> Avatar;
};
} // namespace

TEST_F(RaceGhosts, AGhostWearsTheRecordedCarAndRacingNumber)
{
    // Replaces the fixture's manager with one whose cars have a body, view and presenter. The
    // controller takes no part: the test calls MakeDriver and CreateGhost itself.
    Manager = std::make_shared<GhostManager>(
        RoutineHolder,
        [this](Runtime::Vector3, Runtime::Quaternion, const CarData*) -> Runtime::GameObject&
        {
            Runtime::GameObject& car = Scene.CreateGameObject("GhostCar");
            car.AddComponent<ModulesController>();
            Runtime::GameObject& body = Scene.CreateGameObject("Body");
            // The body hangs under the car and carries both the view and the presenter, so the
            // view can be found again through GraphicsParent.
            body.GetTransform().SetParent(&car.GetTransform(), false);
            body.AddComponent<AvatarKeepingView>();
            car.AddComponent<CarGraphicsModule>().SetUp(
                body.GetTransform(), body.AddComponent<CarObjectPresenter>(), nullptr, false);
            return car;
        });
    Manager->Spawnpoint = Spawn.GetTransform();
    Manager->Race = TheRace;
    // The ids set here all differ from the defaults in Record, and each is looked for again on the
    // finished car.
    GhostRecordFileData record = Record("Ann", 8);
    record.CarColorPrimaryId = 4;
    record.CarDecalID = 3;
    record.CarDecalPositionsVariantID = 1;
    record.CarRoofDecorationID = 2;
    // The racing number travels inside the record in encoded form. Of these values, 42 comes back
    // as the number and 5 as the font colour.
    record.RacerNumberData = AvatarHelper::Encode({42, 3, 2, 5, 1});
    // The track needs no ghost data, since the record is passed beside it already parsed.
    auto driver = GhostManager::MakeDriver({Track(11, "Ann", 61000, {}), record});
    Runtime::GameObject* ghost = Manager->CreateGhost(*driver, record);
    ASSERT_NE(ghost, nullptr);

    const CarGraphicsModule* graphics = ghost->GetComponent<CarGraphicsModule>();
    const std::shared_ptr<CarData>& shown = graphics->Presenter()->CarData();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->CarID, 2);
    EXPECT_EQ(shown->Graphics->SkinID(), 1);
    EXPECT_EQ(shown->Graphics->Color0(), 4);
    EXPECT_EQ(shown->Graphics->Decal->ID(), 3);
    EXPECT_EQ(shown->Graphics->Decal->Position(), 1);
    EXPECT_EQ(shown->Graphics->RoofItem->ID(), 2);
    const auto& avatar = graphics->GraphicsParent->GetGameObject().GetComponent<AvatarKeepingView>()->Avatar;
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->Number(), 42);
    EXPECT_EQ(avatar->FontColorID(), 5);
}

namespace
{
// Stores a run on disk and loads it again, as a race would find it. The key must match the race
// set up in the fixture: track 3, variant 1, tournament 1.
std::shared_ptr<PersonalBestGhost> StoredBest(const std::filesystem::path& folder, float raceTime)
{
    PersonalBestStore store(PersonalBestStore::Folder(folder));
    const PersonalBestStore::Key key{3, 1, 1};
    GhostRecordFileData run = Record("Me", 12);
    run.RaceTime = raceTime;
    // An ASSERT can't be used here, because it returns without a value and this function has to
    // return one.
    EXPECT_TRUE(store.Offer(key, run).Value());
    auto best = std::make_shared<PersonalBestGhost>(store, key);
    best->Load();
    return best;
}
} // namespace

// The player's downloaded run is the fastest of the three at 50 s, so choosing simply by time
// would give the wrong reference in the last check.
TEST_F(RaceGhosts, ThePersonalBestRacesAsPBUnrankedAndIsTheSplitReferenceBeforeTheFastestGhost)
{
    Controller.PersonalBest = StoredBest(_dir.Path(), 70.0f);
    Controller.Initialize(RaceGhostManagerController::RecordedTracks{
        Good(11, "Ann", 61000), Good(PlayerId, "Me online", 50000), Good(12, "Bob", 59000)});
    ASSERT_NE(Controller.SplitReference(), nullptr);
    // Compares addresses: the reference is the personal best's own record and not a copy with the
    // same time.
    EXPECT_EQ(Controller.SplitReference(), &*Controller.PersonalBest->Record());
    TheRace->Start();
    EXPECT_NE(Runtime::GameObject::Find("Ghost PB"), nullptr);
    EXPECT_TRUE(Controller.PersonalBest->Raced());
    EXPECT_FLOAT_EQ(Controller.PersonalBest->RacedTime(), 70.0f);
    const auto ranked = RankedNames();
    EXPECT_EQ(std::find(ranked.begin(), ranked.end(), "PB"), ranked.end()) << "the player's own run";

    // Without a personal best the fastest downloaded ghost is the reference, never the player's own.
    Controller.PersonalBest.reset();
    ASSERT_NE(Controller.SplitReference(), nullptr);
    EXPECT_FLOAT_EQ(Controller.SplitReference()->RaceTime, 59.0f);
}

TEST_F(RaceGhosts, WithThePBGhostSwitchedOffItIsNotShownButTheRunIsStillOfferedAfterTheFinish)
{
    // The setting hides the car only. The loaded best stays in place as the time to beat.
    Settings->ShowPersonalBestGhost.SetValue(false);
    Controller.PersonalBest = StoredBest(_dir.Path(), 70.0f);
    Controller.Initialize(std::nullopt);
    TheRace->Start();
    EXPECT_EQ(Runtime::GameObject::Find("Ghost PB"), nullptr);
    EXPECT_FALSE(Controller.PersonalBest->Raced());
    Engine.RunFrames(120);
    Checkpoints->raceTime = 2.0f;
    TheRace->Finish();
    // The save counts as pending from the finish itself, before the one-second delay has run out,
    // so whoever waits for it can't miss it.
    EXPECT_TRUE(Controller.PersonalBest->SavePending());
    Engine.RunFrames(65);
    Controller.PersonalBest->WaitForSave();
    EXPECT_FALSE(Controller.PersonalBest->SavePending());
    // A fresh object loads from the store, which proves that the new run reached the disk and not
    // just memory. The 2.0 s run beats the stored 70.0 s.
    PersonalBestGhost reread(Controller.PersonalBest->Store(), Controller.PersonalBest->Key());
    reread.Load();
    ASSERT_TRUE(reread.Record());
    EXPECT_FLOAT_EQ(reread.Record()->RaceTime, 2.0f) << "the faster run replaced the stored one";
}
