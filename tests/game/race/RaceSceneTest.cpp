/*
 * Runs the race build from a selection to a started race and checks what it leaves behind. The
 * fixture's tests choose a race through RaceSelection, adjust the selected objects in MontaroApp
 * if needed, load the race scene and step the engine, which lets the Builder work frame by frame.
 * They then read results from the Builder's IOCContainer or search the scene. Selection, paths,
 * preferences and the current scene are reached through static calls, so the order matters:
 * select, adjust, load, step. The switcher test stands apart, with its own engine and a hand-made
 * scene.
 */
#include "content/scenes/RaceScene.h"
#include "app/RaceSelection.h"
#include "content/ui/RaceHudTemplate.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/Builder.h"
#include "game/core/common/MontaroApp.h"
#include "game/interface/NitroPresenter.h"
#include "game/interface/NitroView3D.h"
#include "game/interface/ProgressView.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "game/race/RaceController.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "game/race/effects/CameraSplashEffect.h"
#include "game/race/effects/CarSplashEffect.h"
#include "game/startup/LevelBuilderEntry.h"
#include "game/startup/SettingsController.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/graphics/CarMinimapSource.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/CarDriftingModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Runtime;
using Hollowpine::Core::Common::Builder;
using Montaro::Models::Application::Tournament;

namespace
{
// Gives each test the real content folder, a temporary folder for persistent data and a headless
// engine with input and physics. GoogleTest constructs a new fixture for each test, but the path
// overrides are static, so the destructor has to undo them.
class RaceSceneTest : public ::testing::Test
{
protected:
    RaceSceneTest()
    {
        // Resources come from the source tree while persistent data goes to the temporary folder,
        // so a run reads the real tables and tracks but keeps its own saves apart from them.
        Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Paths::SetPersistentDataPath(data.Path());
        engine.AddSystem<InputSystem>();
        engine.AddSystem<PhysicsSystem>();
        RegisterRaceScenes();
    }
    ~RaceSceneTest() override { Paths::ResetOverrides(); }

    // Builds the race scene for a race of the table; the tournament's lap count as given.
    Builder& BuildRace(int raceId, uint32_t tournamentLaps)
    {
        // The lap count is written after Select, on the tournament the app then holds, and before
        // LoadScene, so that the build sees it. A caller that must change another selected object
        // cannot use this helper, because it selects and loads in one go.
        RaceOptions options;
        options.RaceId = raceId;
        EXPECT_TRUE(RaceSelection::Select(options));
        MontaroApp::Instance()->Get<Tournament>("SelectedTournament")->LapCount = tournamentLaps;
        EXPECT_TRUE(SceneManager::LoadScene(RaceSceneName));
        Builder* builder = nullptr;
        // The build spreads over frames, so the engine is stepped until the Builder reports
        // completion. The limit of 600 frames is ten seconds of game time at 1/60 s each, and it
        // keeps a build that never completes from hanging the test. The Builder is looked up again
        // after each step and not held across a scene change.
        for (int frame = 0; frame < 600 && !(builder && builder->Initialized()); ++frame)
        {
            engine.Step();
            builder = SceneManager::FindObjectOfType<Builder>();
        }
        // Fatal ASSERT_ macros compile only in functions that return void, so the checks in this
        // helper are EXPECT_.
        EXPECT_TRUE(builder && builder->Initialized());
        return *builder;
    }

    // Declared before the engine and so destroyed after it: the folder object is still there while
    // the engine shuts down.
    TestSupport::TempDir data;
    Engine engine{EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
};
} // namespace

TEST_F(RaceSceneTest, TheLevelAndRaceStepsRegisterWhatTheRaceNeedsAndTheCountdownStarts)
{
    Builder& builder = BuildRace(2, 0); // Harbour Night Loop: layout 1, 5 laps
    IOCContainer& container = *builder.GetIOCContainer();
    auto* manager = container.Get<CheckPointsManager>();
    ASSERT_NE(manager, nullptr);
    // A tournament lap count of 0 leaves the race's own 5 laps in force.
    EXPECT_EQ(manager->GetLapCount(), 5);
    // The manager must belong to the chosen layout. This search returns active objects only, so a
    // count of one also shows that no other layout was left switched on.
    EXPECT_NE(manager->GetGameObject().Name().find("Variant1"), std::string::npos);
    EXPECT_TRUE(manager->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(SceneManager::FindObjectsOfType<CheckPointsManager>().size(), 1u);

    ASSERT_NE(container.Get<Transform>("Spawnpoint"), nullptr);
    EXPECT_TRUE(container.Get<Transform>("Spawnpoint")->GetGameObject().CompareTag("Spawnpoint"));
    ASSERT_NE(container.Get<Transform>("MinimapCenter"), nullptr);
    // Two types are called Race here: the selected table record, written with its full namespace,
    // and the running race, registered under the plain name. They are separate entries in the
    // container.
    EXPECT_EQ(container.GetShared<Montaro::Models::Application::Race>()->ID, 2);
    EXPECT_EQ(container.GetShared<Tournament>()->Id, 1u);
    EXPECT_NE(container.GetShared<SettingsController>(), nullptr);
    ASSERT_NE(container.GetShared<RaceController>(), nullptr);
    std::shared_ptr<Race> race = container.GetShared<Race>();
    ASSERT_NE(race, nullptr);
    // The controller must hold the very manager the container hands out. With two different ones,
    // laps would be counted on one and read from the other.
    EXPECT_EQ(container.GetShared<RaceController>()->GetCheckPointsManager(), manager);

    std::vector<int> counted;
    bool started = false;
    // Subscribed before any further frame runs. The build has completed but the countdown has not
    // yet raised its first number, so the list must begin with 3.
    race->OnCountdown.Subscribe([&](int n) { counted.push_back(n); });
    race->OnStarted.Subscribe([&] { started = true; });
    // 305 frames at 1/60 s are a little over five seconds, enough for all three numbers and the
    // start.
    engine.RunFrames(60 * 5 + 5);
    EXPECT_EQ(counted, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(started);
}

TEST_F(RaceSceneTest, ATournamentLapCountOverridesTheRaceAndZeroKeepsIt)
{
    // With 0 the race's own 3 laps stay; with 5 the tournament wins. Each pass selects and loads
    // again, so the second case does not inherit the first one's count.
    const struct
    {
        uint32_t TournamentLaps;
        int Expected;
    } cases[] = {{0, 3}, {5, 5}};
    for (const auto& c : cases)
    {
        Builder& builder = BuildRace(1, c.TournamentLaps); // Harbour Sprint: 3 laps
        auto* manager = builder.GetIOCContainer()->Get<CheckPointsManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetLapCount(), c.Expected) << "tournament laps " << c.TournamentLaps;
        // The manager keeps one lap time slot per lap, so the array has to be sized after the
        // override is applied: 5 slots in the second case, not 3.
        EXPECT_EQ(manager->lapTimes.size(), static_cast<size_t>(c.Expected));
    }
}

TEST_F(RaceSceneTest, ThePlayerCarTakesParameterSetTwoWhateverCarIsSelectedAndStartsFromTheGrid)
{
    // Both cars are compared with the same parameter set, number 2. The selected car's ID must
    // therefore not steer the driving values, though it still has to reach the driver's data,
    // which is checked further down.
    for (int car : {1, 2})
    {
        RaceOptions options;
        options.RaceId = 3;
        ASSERT_TRUE(RaceSelection::Select(options));
        MontaroApp* app = MontaroApp::Instance();
        // The car is changed between Select and LoadScene, which is why this test repeats the
        // steps of BuildRace.
        app->Get<Montaro::Models::Application::CarData>("SelectedCar")->CarID = car;
        ASSERT_TRUE(SceneManager::LoadScene(RaceSceneName));
        Builder* builder = nullptr;
        for (int frame = 0; frame < 600 && !(builder && builder->Initialized()); ++frame)
        {
            engine.Step();
            builder = SceneManager::FindObjectOfType<Builder>();
        }
        ASSERT_TRUE(builder && builder->Initialized());
        IOCContainer& container = *builder->GetIOCContainer();

        const auto& params =
            app->Get<Montaro::Models::Application::GameDesignDatabase>("GDD")->CarParams.At(2);
        auto* controls = container.Get<SimpleCarControls>();
        ASSERT_NE(controls, nullptr);
        // Values that are handed over unchanged are compared exactly. The two converted ones below
        // allow for float rounding.
        EXPECT_EQ(controls->Acceleration(), params.Acceleration);
        EXPECT_EQ(controls->BrakeEfficiency(), params.BrakeEfficiency);
        // The table's speed is divided by 3.6, as from km/h to m/s: 180 would arrive as 50.
        EXPECT_FLOAT_EQ(controls->MaxForwardSpeed(), params.MaxSpeed / 3.6f);
        // The factor is pi/180, so the table holds degrees and the controls radians: 90 would
        // arrive as about 1.571.
        EXPECT_FLOAT_EQ(controls->MaxSteerSpeed(), params.MaxSteerSpeed * 0.017453292f);
        EXPECT_EQ(controls->SteerForce(), params.SteerForce);
        EXPECT_EQ(controls->SidewaysDragMultiplier(), params.SidewaysDragMultiplier);

        auto* nitro = container.Get<CarNitroModule>();
        ASSERT_NE(nitro, nullptr);
        EXPECT_EQ(nitro->AccelerationForce, params.NitroAcceleration);
        EXPECT_EQ(nitro->FuelConsumption(), params.NitroConsumption);
        EXPECT_EQ(nitro->FuelRegeneration(), params.NitroRegeneration);
        EXPECT_EQ(nitro->NitroPerBottle(), params.NitroPerBottle);
        EXPECT_EQ(nitro->FuelPerDrivingPoint(), params.NitroPerDrivingPoint);
        EXPECT_EQ(nitro->NitroDuration(), params.NitroDuration);
        EXPECT_EQ(nitro->Fuel().MaxValue(), params.NitroCapacity);
        // The tank starts at its own start value and not at its capacity. This is read as soon as
        // the build completes, before any driving could change it.
        EXPECT_EQ(nitro->Fuel().Value(), params.StartNitroFuel);
        auto* points = container.Get<DrivingPointsModule>();
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->MaxMultiplier, params.MaxMultiplier);
        EXPECT_EQ(points->PointsDiscardThreshold, params.PointsDiscardThreshold);
        EXPECT_EQ(points->MultiplierIncrement, params.MultiplierIncrement);
        // Without at least one activity controller the module would have nothing to earn points
        // from.
        EXPECT_FALSE(points->ActivityControllers.empty());
        EXPECT_NE(container.Get<CarDriftingModule>(), nullptr);
        // What a puddle splashes: the car's spray and the camera's droplets.
        ASSERT_TRUE(container.Contains<CarSplashEffect>() && container.Contains<CameraSplashEffect>());
        EXPECT_NE(container.Get<CarSplashEffect>(), nullptr);
        EXPECT_NE(container.Get<CameraSplashEffect>(), nullptr);

        // The cast compares the interface part of the same object, since an interface pointer may
        // differ in address from a pointer to the whole class. The speedometer registered for the
        // player must be the car's own controls and not a second object.
        EXPECT_EQ(container.Get<ISpeedometer>("Player"), static_cast<ISpeedometer*>(controls));
        Transform* carTransform = container.Get<Transform>("Player");
        ASSERT_NE(carTransform, nullptr);
        EXPECT_TRUE(carTransform->GetGameObject().CompareTag("Player"));
        EXPECT_NE(container.Get<Rigidbody>("Player"), nullptr);
        EXPECT_NE(container.Get<Transform>("PlayerGraphics"), nullptr);
        EXPECT_EQ(*container.Get<int>("Minimap"), 2);
        // The map follows the player car's minimap source, from the track's minimap centre.
        auto* minimapSource = carTransform->GetGameObject().GetComponent<CarMinimapSource>();
        ASSERT_NE(minimapSource, nullptr);
        EXPECT_EQ(container.Get<IMinimapOffsetSource>(), static_cast<IMinimapOffsetSource*>(minimapSource));
        EXPECT_EQ(container.Get<IMinimapRotationSource>(),
                  static_cast<IMinimapRotationSource*>(minimapSource));
        EXPECT_EQ(minimapSource->WorldMinimapZeroPoint.Get(), container.Get<Transform>("MinimapCenter"));
        // This is where the selected car does count: the driver's data names car 1 or 2 although
        // both drive with set 2.
        EXPECT_EQ(container.GetShared<DriverData>()->CarData->CarID, car);

        std::shared_ptr<Race> race = container.GetShared<Race>();
        ASSERT_TRUE(race->Player());
        // The container's driver data and the race's player entry are separate objects that share
        // one user profile.
        EXPECT_EQ(race->Player()->Driver->User, container.GetShared<DriverData>()->User);
        EXPECT_FALSE(race->Player()->Driver->CarData) << "the race's player entry carries only the profile";

        // Before any checkpoint the place to put the car back is the grid, not the world's origin.
        auto* checkpoints = container.Get<CarCheckpointsModule>();
        ASSERT_NE(checkpoints, nullptr);
        const Transform* spawn = container.Get<Transform>("Spawnpoint");
        EXPECT_EQ(checkpoints->CurrentCheckpoint().Position, spawn->Position());
        EXPECT_TRUE(checkpoints->CurrentCheckpoint().IsResetPoint);
        // The car may settle a little under physics, so its position gets half a unit of room,
        // while the stored checkpoint has to match the spawn point exactly.
        EXPECT_LT(Vector3::Distance(carTransform->Position(), spawn->Position()), 0.5f);
    }
}

TEST_F(RaceSceneTest, ATrackWithoutLayoutsIsBuiltWithAnErrorAndOneWithoutCheckpointsNeverCompletes)
{
    // A bare track: checkpoints and a spawn point, but no TrackVariantsSwitcher.
    SceneManager::Register("Track_Bare",
                           [](Scene& scene)
                           {
                               GameObject& level = scene.CreateGameObject("Level");
                               auto& manager = level.AddComponent<CheckPointsManager>();
                               GameObject& line = scene.CreateGameObject("Line");
                               // One trigger is enough for a valid order here. The manager's list
                               // is filled by hand because no track builder runs for this scene.
                               manager.triggersOrder.emplace_back(
                                   line.AddComponent<CheckPointTrigger>(true, false, true, false));
                               GameObject& spawn = scene.CreateGameObject("Spawn");
                               spawn.SetTag("Spawnpoint");
                               spawn.GetTransform().SetPosition(Vector3(0.0f, 0.6f, -8.0f));
                           });
    SceneManager::Register("Track_Empty", [](Scene& scene) { scene.CreateGameObject("Nothing"); });

    RaceOptions options;
    ASSERT_TRUE(RaceSelection::Select(options));
    // The map is overwritten on the selected race after Select and before the load, which sends
    // the race scene to the track registered above.
    MontaroApp::Instance()->Get<Montaro::Models::Application::Race>("SelectedRace")->Map = "Track_Bare";
    {
        // The capture is scoped to this load, so messages of the bare track cannot satisfy the
        // check on the empty one.
        ScopedLogCapture capture;
        ASSERT_TRUE(SceneManager::LoadScene(RaceSceneName));
        engine.RunFrames(30);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "TrackVariantsSwitcher does not exist!"));
        auto* builder = SceneManager::FindObjectOfType<Builder>();
        ASSERT_NE(builder, nullptr);
        EXPECT_TRUE(builder->Initialized()) << "the build goes on without choosing a layout";
    }

    // The same selected race is pointed at the second track; no new selection is needed.
    MontaroApp::Instance()->Get<Montaro::Models::Application::Race>("SelectedRace")->Map = "Track_Empty";
    ScopedLogCapture capture;
    ASSERT_TRUE(SceneManager::LoadScene(RaceSceneName));
    // Twice the frames in which the bare track was completed, so an unfinished build here is not
    // merely a slow one.
    engine.RunFrames(60);
    auto* builder = SceneManager::FindObjectOfType<Builder>();
    ASSERT_NE(builder, nullptr);
    EXPECT_FALSE(builder->Initialized());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "has no CheckPointsManager"));
    // The loading screen stays over a race that never completes.
    auto* bar = SceneManager::FindObjectOfType<ProgressView>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetGameObject().ActiveInHierarchy());
}

TEST_F(RaceSceneTest, TheLoadingScreenShowsTheBuildersProgressUntilTheRaceIsBuilt)
{
    RaceOptions options;
    options.RaceId = 1;
    ASSERT_TRUE(RaceSelection::Select(options));
    ASSERT_TRUE(SceneManager::LoadScene(RaceSceneName));
    Builder* builder = nullptr;
    ProgressView* bar = nullptr;
    float highest = 0.0f;
    int frames = 0;
    for (; frames < 600; ++frames)
    {
        engine.Step();
        builder = SceneManager::FindObjectOfType<Builder>();
        // Passing true includes inactive objects. The bar is hidden once the build completes, and
        // a plain search would then return null and fail the assertion below on the last frame.
        bar = SceneManager::FindObjectOfType<ProgressView>(true);
        ASSERT_TRUE(builder && bar);
        // Leaves before the checks on the bar, because on the completing frame it is already
        // hidden.
        if (builder->Initialized())
            break;
        ASSERT_TRUE(bar->GetGameObject().ActiveInHierarchy()) << frames;
        EXPECT_FLOAT_EQ(bar->ShownProgress(), builder->Progress()) << frames;
        EXPECT_EQ(bar->_text->GetText(), "Loading the race");
        highest = std::max(highest, bar->ShownProgress());
    }
    ASSERT_TRUE(builder->Initialized());
    // The counter holds the steps before the completing one. If the third step completes the
    // build, it stands at 2, and two frames were checked with the bar showing.
    EXPECT_GT(frames, 1) << "a build of several frames, each shown";
    // Guards against a bar that agrees with the builder only because both stay near zero.
    EXPECT_GT(highest, 0.5f);
    EXPECT_FALSE(bar->GetGameObject().ActiveInHierarchy());
}

TEST(TrackVariantsSwitcherTest, ChoosesOneLayoutAndIgnoresAnUnknownOne)
{
    Engine engine(EngineOptions{.headless = true, .frameTime = 0.02});
    Scene& scene = SceneManager::CreateScene("Track");
    auto& switcher = scene.CreateGameObject("Variants").AddComponent<TrackVariantsSwitcher>();
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    switcher.variants = {Ref<GameObject>(a), Ref<GameObject>(b)};
    // Variants are numbered from 0, so 1 picks B and switches A off.
    switcher.SetVariant(1);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    ScopedLogCapture capture;
    // With two variants 2 is one past the end. The call has to log an error and leave B active, so
    // a bad number never leaves the track without a layout.
    switcher.SetVariant(2);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no variant 2"));
}

TEST_F(RaceSceneTest, TheStoredNitroChoicePutsTheBottlesByThePlayerCarInPlaceOfTheGauge)
{
    // Points the preferences at a file in the temporary folder, so a choice stored elsewhere
    // cannot decide the first build, which runs with no choice stored.
    PlayerPrefs::UseDefaultFile(data.Path() / "prefs.json");
    BuildRace(3, 0);
    EXPECT_EQ(SceneManager::FindObjectOfType<NitroView3D>(), nullptr)
        << "the gauge unless bottles are stored";

    // The choice is stored between the two builds, since the view is chosen while the race is
    // built.
    PlayerPrefs::Default().SetInt(NitroDisplayKey, static_cast<int>(NitroDisplay::Bottles));
    IOCContainer& container = *BuildRace(3, 0).GetIOCContainer();
    auto* bottles = SceneManager::FindObjectOfType<NitroView3D>();
    ASSERT_NE(bottles, nullptr);
    Transform* car = container.Get<Transform>("Player");
    ASSERT_NE(car, nullptr);
    // The bottles are a child of the car but take their place from its graphics, so the two
    // transforms are checked separately.
    EXPECT_EQ(bottles->GetTransform().Parent(), car);
    EXPECT_EQ(bottles->LockedTo.Get(), container.Get<Transform>("PlayerGraphics"));
    // Its presenter was injected with the car's modules: the bottles share the car's tank.
    auto* presenter = bottles->GetGameObject().GetComponent<NitroPresenter>();
    ASSERT_NE(presenter, nullptr);
    EXPECT_TRUE(presenter->WasInitialized());
    ASSERT_EQ(bottles->BottleCount(), 3u);
    // The last of the three bottles has to end at the tank's capacity; otherwise a full tank would
    // not fill all of them.
    EXPECT_EQ(bottles->Bottle(2)->To(), container.Get<CarNitroModule>()->Fuel().MaxValue());
    // One more frame lets the bottles take their place from the body's current pose before the two
    // are compared.
    engine.Step();
    const Transform& body = *bottles->LockedTo.Get();
    // Only the body's heading turns the offset; pitch and roll are left out. With a heading of 90
    // degrees an offset of (0, 0, 1) becomes (1, 0, 0), whatever the body's lean.
    const Vector3 expected =
        body.Position() + Quaternion::Euler(Vector3(0.0f, body.EulerAngles().y, 0.0f)) * bottles->Offset;
    EXPECT_LT(Vector3::Distance(bottles->GetTransform().Position(), expected), 1e-3f);
    // The default preferences file outlives this test, so it is moved off the one that holds the
    // bottles choice.
    PlayerPrefs::UseDefaultFile(data.Path() / "unused.json");
}
