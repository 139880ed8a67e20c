// The input module read through its real action set: devices are fed, the engine's input system
// evaluates the actions at frame begin, the module smooths steering in its frame update.

#include "game/vehicle/InputModule.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/platform/Paths.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{

// Drives one InputModule as a car would: a ModulesController injects the race from the container,
// the race's start and finish open and close the reading, and two virtual devices supply the
// input. Nothing moves between calls of RunFrames, so a test can count smoothing steps by counting
// frames.
class InputModuleTest : public ::testing::Test
{
protected:
    InputModuleTest()
    {
        engine.AddSystem<Runtime::InputSystem>();
        keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>();
        gamepad = Runtime::InputSystem::AddDevice<Runtime::VirtualGamepad>();
        // The step tables below rest on 0.3 and 0.1. Because the moved value is squared every
        // frame, a sensitivity of 0.25 or less would never reach full lock: with 0.2 the steering
        // stalls near 0.076, as (0.076 + 0.2) squared is 0.076 again.
        input.SetInputSensitivity(0.3f);
        input.SetInputGravity(0.1f);
        // The race has to be in the container before Initialize, which throws when it cannot
        // inject it.
        container->Set(race);
        car.AddComponent<ModulesController>().Initialize(container);
        input.OnNitroTriggered.Subscribe([this] { ++nitro; });
        input.OnInputEnabled.Subscribe([this] { ++enabled; });
    }
    // Devices are registered globally and would feed the next test. The destructor's body runs
    // before the members go, so the engine still exists here.
    ~InputModuleTest() override { Runtime::InputSystem::RemoveAllDevices(); }

    // The stick position that reads as `steer` after the "AxisDeadzone" processor (0.125 .. 0.925).
    void HoldSteer(float steer)
    {
        // Inverts the dead zone: steer 0.5 needs a raw 0.525, because (0.525 - 0.125) / 0.8 = 0.5,
        // and full lock needs 0.925. Zero is handled apart, so that the stick rests in its centre
        // and not on the edge of the dead zone.
        const float raw =
            steer == 0.0f ? 0.0f : (steer > 0 ? 1.0f : -1.0f) * (0.125f + 0.8f * std::abs(steer));
        gamepad->SetStickValue("leftStick", raw, 0.0f);
    }
    float Steer() const { return input.GetSteerAndAccelerationInputs().x; }
    float Acceleration() const { return input.GetSteerAndAccelerationInputs().y; }

    // Members are built in this order, and the later ones need the earlier: the scene needs the
    // engine, the car the scene, the module the car. The constructor's body runs after them all.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Input");
    Runtime::GameObject& car = scene.CreateGameObject("Car");
    InputModule& input = car.AddComponent<InputModule>();
    std::shared_ptr<Race> race = std::make_shared<Race>();
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::shared_ptr<Runtime::VirtualKeyboard> keyboard;
    std::shared_ptr<Runtime::VirtualGamepad> gamepad;
    // Counts rather than flags, so that an event raised twice shows up.
    int nitro = 0;
    int enabled = 0;
};

} // namespace

TEST_F(InputModuleTest, ReadsOnlyBetweenTheRaceStartAndFinish)
{
    // Both inputs are held from before the start to after the finish, so what changes below comes
    // from the race alone.
    keyboard->Press("w");
    HoldSteer(1.0f);
    engine.RunFrames(5);
    EXPECT_FALSE(input.IsReadingInputs());
    EXPECT_EQ(Acceleration(), 0.0f);
    EXPECT_EQ(Steer(), 0.0f);

    race->Start();
    // Raised by Start itself; no frame has run yet.
    EXPECT_EQ(enabled, 1);
    // Ten frames are exactly what full lock takes from 0 at a sensitivity of 0.3; the table in the
    // next test lists them.
    engine.RunFrames(10);
    EXPECT_EQ(Acceleration(), 1.0f);
    EXPECT_EQ(Steer(), 1.0f) << "a held full lock gets there despite the squaring";

    race->Finish();
    // Finish clears the values at once, without waiting for a frame; the frames after it show that
    // the held inputs do not bring them back.
    EXPECT_EQ(input.GetSteerAndAccelerationInputs(), Runtime::Vector2(0.0f, 0.0f));
    engine.RunFrames(3);
    EXPECT_EQ(input.GetSteerAndAccelerationInputs(), Runtime::Vector2(0.0f, 0.0f));
}

TEST_F(InputModuleTest, SteeringStepsBySensitivityTowardsAHeldInputAndByGravityOnReleaseOrReversal)
{
    race->Start();
    struct Frame
    {
        // Steering as it reads after the dead zone; HoldSteer turns it into the raw stick
        // position.
        float stick;
        float stored; // after this frame: m × |m|, m = the last stored value moved by at most r
    };
    // The rows form one chain, each starting from the value stored by the row before, so changing
    // or inserting a row alters every later number until the value lands on its target. Row two:
    // 0.09 + 0.3 = 0.39, squared 0.1521. Row fifteen: 0.004006 - 0.1 = -0.095994, which squares to
    // 0.009215 and keeps its minus.
    const Frame frames[] = {
        {1.0f, 0.09f},     // 0 + 0.3 (sensitivity), squared
        {1.0f, 0.1521f},   // 0.09 + 0.3
        {1.0f, 0.204394f}, // the squaring slows the middle of the travel...
        {1.0f, 0.254414f},
        {1.0f, 0.307375f},
        {1.0f, 0.368904f},
        {1.0f, 0.447432f},
        {1.0f, 0.558655f},
        {1.0f, 0.737289f},
        {1.0f, 1.0f},        // ...and within one step of the target it lands
                             // on it
        {0.05f, 0.81f},      // |s| < 0.1 counts as let go: gravity 0.1, not sensitivity (0.49)
        {0.05f, 0.5041f},    // 0.81 - 0.1
        {-1.0f, 0.163297f},  // a reversal also steps by gravity: 0.5041 - 0.1
        {-1.0f, 0.004006f},  //
        {-1.0f, -0.009215f}, // crossing zero, the stored value keeps its sign when squared
        {-1.0f, -0.095614f}, // same direction again: sensitivity
        {0.0f, 0.0f},        // within a gravity step of 0
    };
    int i = 0;
    for (const Frame& frame : frames)
    {
        HoldSteer(frame.stick);
        engine.RunFrames(1);
        // The tolerance covers the six decimals to which the table is rounded.
        EXPECT_NEAR(Steer(), frame.stored, 2e-5f) << "frame " << i++;
    }
}

TEST_F(InputModuleTest, BoostRaisesNitroOnlyWhileReading)
{
    keyboard->Press("space");
    engine.RunFrames(2);
    keyboard->Release("space");
    engine.RunFrames(2);
    EXPECT_EQ(nitro, 0) << "before the start";

    race->Start();
    keyboard->Press("space");
    // The button stays down for three frames, yet only the press itself counts.
    engine.RunFrames(3);
    EXPECT_EQ(nitro, 1) << "once per press";
    keyboard->Release("space");
    // Key and trigger feed the same action, so it needs a frame with both released before the
    // trigger can count as a new press.
    engine.RunFrames(1);
    gamepad->SetControlValue("rightTrigger", 1.0f);
    engine.RunFrames(1);
    EXPECT_EQ(nitro, 2) << "the game-pad trigger too";
    gamepad->SetControlValue("rightTrigger", 0.0f);

    race->Finish();
    keyboard->Press("space");
    engine.RunFrames(2);
    EXPECT_EQ(nitro, 2) << "after the finish";
}

TEST_F(InputModuleTest, KeysAndAutomaticForward)
{
    input.SetAutomaticForward(true);
    race->Start();
    engine.RunFrames(1);
    EXPECT_EQ(Acceleration(), 1.0f) << "no throttle input counts as full throttle";
    keyboard->Press("s");
    // One frame is enough because acceleration is not smoothed the way steering is.
    engine.RunFrames(1);
    EXPECT_EQ(Acceleration(), -1.0f) << "braking still brakes";
    keyboard->Release("s");
    // Left on, it would turn the released keys at the end into full throttle instead of 0.
    input.SetAutomaticForward(false);
    keyboard->Press("leftShift");
    keyboard->Press("a");
    // Full lock takes 10 frames at these settings and the return to 0 takes 5 (0.81, 0.5041,
    // 0.1633, 0.004, 0), so 20 cover both.
    engine.RunFrames(20);
    EXPECT_EQ(Acceleration(), -1.0f);
    EXPECT_EQ(Steer(), -1.0f);
    keyboard->Release("leftShift");
    keyboard->Release("a");
    engine.RunFrames(20);
    EXPECT_EQ(Acceleration(), 0.0f);
    EXPECT_EQ(Steer(), 0.0f);
}

TEST_F(InputModuleTest, DeinitializeUndoesTheSubscriptionsAndDisablesTheActions)
{
    ASSERT_NE(input.InputSystem(), nullptr);
    EXPECT_TRUE(input.InputSystem()->Enabled());
    // Goes through the controller, the way a car is taken down. The race outlives this call, so a
    // subscription left behind would still fire at Start.
    car.GetComponent<ModulesController>()->Deinitialize();
    EXPECT_EQ(input.InputSystem(), nullptr);
    race->Start();
    EXPECT_EQ(enabled, 0) << "the race's start no longer reaches the module";
    EXPECT_FALSE(input.IsReadingInputs());
}

TEST(MainInputSystem, HoldsTheGameplayMapWithItsThreeActions)
{
    // Built without an engine or a device: the constructor only needs the description file.
    MainInputSystem set;
    EXPECT_EQ(set.Asset().Name(), "MainInputSystem");
    EXPECT_EQ(set.Gameplay.Get().Name(), "Gameplay");
    EXPECT_EQ(set.Gameplay.Acceleration().Type(), Runtime::InputActionType::Value);
    EXPECT_EQ(set.Gameplay.Steer().Type(), Runtime::InputActionType::Value);
    EXPECT_EQ(set.Gameplay.Boost().Type(), Runtime::InputActionType::Button);
    EXPECT_TRUE(set.Gameplay.Steer().InitialStateCheck());
    EXPECT_FALSE(set.Gameplay.Boost().InitialStateCheck());
    // Compares addresses: the lookup by "map/action" must return the very object behind the typed
    // accessor, not a copy.
    EXPECT_EQ(set.FindAction("Gameplay/Boost"), &set.Gameplay.Boost());
    EXPECT_TRUE(set.ControlSchemes().empty());
    // Has to be changed together with the bindings in the description file.
    EXPECT_EQ(set.Bindings().size(), 14u);
    // A new set starts disabled and delivers nothing until it is enabled; enabling the set enables
    // its map too.
    EXPECT_FALSE(set.Enabled());
    set.Enable();
    EXPECT_TRUE(set.Gameplay.Enabled());
}

TEST(MainInputSystem, AMissingOrBrokenDescriptionIsAClearError)
{
    // An empty folder stands in for the resources, so the first attempt finds no description at
    // all.
    TestSupport::TempDir resources;
    Runtime::Paths::SetResourcesPath(resources.Path());
    // Passes only when the constructor throws a runtime_error whose text holds the given part.
    // ADD_FAILURE records the failure without throwing, so the catch below cannot swallow it.
    auto expectError = [](const std::string& part)
    {
        try
        {
            MainInputSystem set;
            ADD_FAILURE() << "built without a usable description";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    };
    expectError("cannot be read");
    // An output stream creates a file but not its folder.
    std::filesystem::create_directories(resources.Path() / "input");
    // The text breaks off inside the "maps" array. The unnamed stream is closed at the end of this
    // statement, so the file is complete on disk before it is read.
    std::ofstream(resources.Path() / MainInputSystem::DescriptionFile)
        << R"({"name": "MainInputSystem", "maps": [)";
    expectError("is broken");
    // The override is global; tests that follow need the real description again.
    Runtime::Paths::ResetOverrides();
}

namespace
{
// Acceleration and steer count every callback whatever its phase, while boost counts only the
// performed ones, which gives exactly one per press.
class CountingReceiver : public MainInputSystem::IGameplayActions
{
public:
    void OnAcceleration(const Runtime::InputAction::CallbackContext&) override { ++acceleration; }
    void OnSteer(const Runtime::InputAction::CallbackContext&) override { ++steer; }
    void OnBoost(const Runtime::InputAction::CallbackContext& context) override
    {
        boostPerformed += context.Performed() ? 1 : 0;
    }
    int acceleration = 0;
    int steer = 0;
    int boostPerformed = 0;
};
} // namespace

TEST(MainInputSystem, CallbackReceiversAreAddedOnceAndRemovedCleanly)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    engine.AddSystem<Runtime::InputSystem>();
    auto keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>();
    MainInputSystem set;
    CountingReceiver first;
    CountingReceiver second;
    set.Gameplay.AddCallbacks(&first);
    set.Gameplay.AddCallbacks(&first);
    set.Gameplay.AddCallbacks(&second);
    set.Enable();
    keyboard->Press("space");
    keyboard->Press("w");
    engine.RunFrames(1);
    EXPECT_EQ(first.boostPerformed, 1) << "added twice, called once";
    EXPECT_EQ(second.boostPerformed, 1);
    // More than one phase may call back for a single press, so only the fact of a call is checked,
    // not the number.
    EXPECT_GT(first.acceleration, 0);
    EXPECT_EQ(first.steer, 0);

    set.Gameplay.RemoveCallbacks(&first);
    // The action has to be seen released in a frame of its own, or the next press would not be a
    // new one.
    keyboard->Release("space");
    engine.RunFrames(1);
    keyboard->Press("space");
    engine.RunFrames(1);
    EXPECT_EQ(first.boostPerformed, 1);
    EXPECT_EQ(second.boostPerformed, 2);

    // Brings back the receiver removed above and drops the second one, which therefore stays at 2
    // below.
    set.Gameplay.SetCallbacks(&first);
    keyboard->Release("space");
    engine.RunFrames(1);
    keyboard->Press("space");
    engine.RunFrames(1);
    EXPECT_EQ(first.boostPerformed, 2);
    EXPECT_EQ(second.boostPerformed, 2) << "SetCallbacks replaces every receiver";
    // No fixture cleans up here, and the device list outlives the engine of this test.
    Runtime::InputSystem::RemoveAllDevices();
}
