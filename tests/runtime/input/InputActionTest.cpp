/*
 * Feeds virtual devices into input actions and checks the values and events that come out. A test
 * sets controls on a keyboard or gamepad, calls InputSystem::Update to have enabled actions
 * evaluated, then reads the action or a log filled by its handlers. Actions come from a JSON
 * description or are built in code, and their bindings are matched to devices by layout, in either
 * order of creation. InputSystem is shared static state, so tests that add devices must remove
 * them again.
 */
#include "MainInputSystemJson.h"

#include "runtime/input/InputActionAsset.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Runtime;

namespace
{

// Loads the game's own action description and adds one keyboard and one gamepad. The asset owns
// the actions; the three raw pointers are valid only until TearDown resets it.
class InputActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto loaded = InputActionAsset::FromJson(MainInputSystemJson());
        // A fatal failure in SetUp makes the framework skip the test body, so tests can use the
        // pointers without checking them. TearDown still runs.
        ASSERT_TRUE(loaded) << loaded.Error();
        asset = std::move(loaded).Value();
        keyboard = InputSystem::AddDevice<VirtualKeyboard>();
        gamepad = InputSystem::AddDevice<VirtualGamepad>();
        // The three lookups differ in form: map and action, action name alone, and a path in
        // another letter case.
        acceleration = asset->FindAction("Gameplay/Acceleration");
        steer = asset->FindAction("Steer");
        boost = asset->FindAction("gameplay/boost");
        ASSERT_TRUE(acceleration && steer && boost);
    }

    void TearDown() override
    {
        asset.reset();
        InputSystem::RemoveAllDevices();
    }

    std::unique_ptr<InputActionAsset> asset;
    std::shared_ptr<VirtualKeyboard> keyboard;
    std::shared_ptr<VirtualGamepad> gamepad;
    InputAction* acceleration = nullptr;
    InputAction* steer = nullptr;
    InputAction* boost = nullptr;
};

} // namespace

TEST_F(InputActionTest, DescriptionLoadsMapsActionsAndBindings)
{
    ASSERT_EQ(asset->Name(), "MainInputSystem");
    ASSERT_EQ(asset->ActionMaps().size(), 1u);
    const InputActionMap& map = asset->ActionMaps().front();
    EXPECT_EQ(map.Name(), "Gameplay");
    ASSERT_EQ(map.Actions().size(), 3u);
    EXPECT_EQ(boost->Type(), InputActionType::Button);
    EXPECT_EQ(steer->ExpectedControlType(), "Axis");
    EXPECT_EQ(acceleration->Bindings().size(), 6u);
    EXPECT_EQ(steer->Bindings().size(), 6u);
    EXPECT_EQ(boost->Bindings().size(), 2u);
    // The asset's list gathers the bindings of all its actions: 6 + 6 + 2.
    EXPECT_EQ(asset->Bindings().size(), 14u);
    EXPECT_EQ(steer->Bindings().back().path, "<Gamepad>/leftStick/x");
}

TEST_F(InputActionTest, OneDimensionalCompositeReadsPositiveMinusNegative)
{
    struct Case
    {
        std::vector<const char*> held;
        float expected;
    };
    // Keys on the same side do not add up: "w" with "upArrow" gives 1, not 2. Opposite sides
    // cancel to 0.
    const std::vector<Case> cases = {
        {{}, 0.0f},
        {{"w"}, 1.0f},
        {{"upArrow"}, 1.0f},
        {{"s"}, -1.0f},
        {{"leftShift"}, -1.0f},
        {{"w", "s"}, 0.0f},
        {{"w", "upArrow"}, 1.0f},
    };
    asset->Enable();
    for (const Case& c : cases)
    {
        // Lets go of the previous case's keys, which would otherwise stay held and mix into this
        // one.
        keyboard->Reset();
        for (const char* key : c.held)
        {
            ASSERT_TRUE(keyboard->Press(key)) << key;
        }
        InputSystem::Update();
        EXPECT_EQ(acceleration->ReadValue<float>(), c.expected) << (c.held.empty() ? "none" : c.held[0]);
    }
}

TEST_F(InputActionTest, SteerAppliesTheDeadzoneToTheStickAndTakesTheStrongestBinding)
{
    struct Case
    {
        float stick;
        bool rightKey;
        float expected;
    };
    // Within the deadzone limits of 0.125 and 0.925 the value is rescaled to 0 to 1 and keeps its
    // sign: 0.5 gives (0.5 - 0.125) / 0.8 = 0.46875. In the last case stick and key disagree, and
    // the key's 1.0 wins because its magnitude is larger, whatever the sign.
    const Case cases[] = {
        {0.0f, false, 0.0f},     {0.1f, false, 0.0f},       {-0.124f, false, 0.0f},
        {0.5f, false, 0.46875f}, {-0.5f, false, -0.46875f}, {0.925f, false, 1.0f},
        {0.95f, false, 1.0f},    {-1.0f, false, -1.0f},     {-0.3f, true, 1.0f},
    };
    asset->Enable();
    for (const Case& c : cases)
    {
        gamepad->SetStickValue("leftStick", c.stick, 0.0f);
        keyboard->SetControlValue("rightArrow", c.rightKey ? 1.0f : 0.0f);
        InputSystem::Update();
        EXPECT_NEAR(steer->ReadValue<float>(), c.expected, 1e-6f) << c.stick;
    }
}

TEST(InputProcessor, AxisDeadzoneMaths)
{
    struct Case
    {
        float value;
        float min;
        float max;
        float expected;
    };
    // The result is (|value| - min) / (max - min) with the sign put back, 0 at or below min and 1
    // at or above max. For example, -0.725 gives -(0.6 / 0.8) = -0.75.
    const Case cases[] = {
        {0.125f, 0.125f, 0.925f, 0.0f}, {0.525f, 0.125f, 0.925f, 0.5f}, {-0.725f, 0.125f, 0.925f, -0.75f},
        {0.2f, 0.25f, 0.75f, 0.0f},     {0.5f, 0.25f, 0.75f, 0.5f},     {0.8f, 0.25f, 0.75f, 1.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(InputProcessor::AxisDeadzone(c.value, c.min, c.max), c.expected, 1e-6f) << c.value;
    }
    // Takes the text route that a description uses: parse the name and its parameters, then create
    // the processor from them. Either step can refuse, so each result is checked before its value
    // is read.
    const auto described = NamedParameters::Parse("AxisDeadzone(min=0.25,max=0.75)");
    ASSERT_TRUE(described) << described.Error();
    const auto created = InputProcessor::Create(described.Value());
    ASSERT_TRUE(created) << created.Error();
    InputProcessor processor = created.Value();
    float x = 0.5f;
    float y = 0.0f;
    processor.Process(x, y);
    EXPECT_NEAR(x, 0.5f, 1e-6f);
}

TEST_F(InputActionTest, BoostButtonRaisesPerformedOncePerPressAndCanceledOnRelease)
{
    std::vector<std::string> log;
    boost->Started.Subscribe([&](const InputAction::CallbackContext&) { log.push_back("started"); });
    // Three characters of the printed value are enough to tell the sources apart: a key gives 1.0,
    // the trigger 0.8.
    boost->Performed.Subscribe(
        [&](const InputAction::CallbackContext& c)
        { log.push_back("performed " + std::to_string(c.ReadValue<float>()).substr(0, 3)); });
    boost->Canceled.Subscribe([&](const InputAction::CallbackContext&) { log.push_back("canceled"); });
    asset->Enable();

    keyboard->Press("space");
    InputSystem::Update();
    EXPECT_TRUE(boost->WasPressedThisFrame());
    EXPECT_TRUE(boost->IsPressed());
    // The key is still held in this second Update. The pressed edge lasts for one update only,
    // while IsPressed stays true and no further event is logged.
    InputSystem::Update();
    EXPECT_FALSE(boost->WasPressedThisFrame());
    EXPECT_TRUE(boost->IsPressed());
    keyboard->Release("space");
    InputSystem::Update();
    EXPECT_TRUE(boost->WasReleasedThisFrame());
    EXPECT_FALSE(boost->IsPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"started", "performed 1.0", "canceled"}));

    log.clear();
    // An analogue control counts as a button press only from the press point, which lies above 0.3
    // and no higher than 0.8. Performed carries the actual trigger value, not a rounded 1.
    gamepad->SetControlValue("rightTrigger", 0.3f);
    InputSystem::Update();
    EXPECT_FALSE(boost->IsPressed()) << "below the press point";
    gamepad->SetControlValue("rightTrigger", 0.8f);
    InputSystem::Update();
    EXPECT_TRUE(boost->WasPressedThisFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"started", "performed 0.8"}));
}

TEST_F(InputActionTest, HeldControlsAtEnableCountForValuesButNotForTheButton)
{
    // Both keys go down before Enable, so the actions never see them change from up to down. Steer
    // takes the held state as its value; boost waits for a fresh press.
    keyboard->Press("space");
    keyboard->Press("d");
    int boosts = 0;
    boost->Performed.Subscribe([&](const InputAction::CallbackContext&) { ++boosts; });
    asset->Enable();
    InputSystem::Update();
    EXPECT_EQ(steer->ReadValue<float>(), 1.0f) << "value actions check the initial state";
    EXPECT_EQ(boosts, 0) << "a boost held before the race does not fire";
    keyboard->Release("space");
    // The release needs an Update of its own, so that the action is evaluated with the key up
    // before the second press. Only then does that press count as new.
    InputSystem::Update();
    keyboard->Press("space");
    InputSystem::Update();
    EXPECT_EQ(boosts, 1);
}

TEST_F(InputActionTest, ValueActionEventsAndDisableCancels)
{
    std::vector<std::string> log;
    steer->Started.Subscribe([&](const InputAction::CallbackContext&) { log.push_back("started"); });
    steer->Performed.Subscribe([&](const InputAction::CallbackContext&) { log.push_back("performed"); });
    steer->Canceled.Subscribe([&](const InputAction::CallbackContext&) { log.push_back("canceled"); });
    asset->Enable();
    gamepad->SetStickValue("leftStick", 0.5f, 0.0f);
    InputSystem::Update();
    // Nothing changed since the last Update, so it adds no event. Performed comes again only when
    // the stick moves to 0.7.
    InputSystem::Update();
    gamepad->SetStickValue("leftStick", 0.7f, 0.0f);
    InputSystem::Update();
    // Disable raises canceled straight away, without waiting for an Update, and the value falls
    // back to 0.
    asset->Disable();
    EXPECT_EQ(log, (std::vector<std::string>{"started", "performed", "performed", "canceled"}));
    EXPECT_EQ(steer->ReadValue<float>(), 0.0f);
    InputSystem::Update();
    EXPECT_EQ(log.size(), 4u) << "disabled actions are not evaluated";
}

TEST_F(InputActionTest, DevicesComingAndGoingRebindAndHandlersMayDisableActions)
{
    asset->Enable();
    InputSystem::RemoveDevice(*gamepad);
    // The fixture's shared pointer keeps the removed gamepad alive, so it can still be written to,
    // but its state no longer reaches the action.
    gamepad->SetStickValue("leftStick", 1.0f, 0.0f);
    InputSystem::Update();
    EXPECT_EQ(steer->ReadValue<float>(), 0.0f);
    // Bindings match by layout, not by device name, and a device added after Enable is picked up
    // without enabling the asset again.
    auto second = InputSystem::AddDevice<VirtualGamepad>("Gamepad 2");
    second->SetStickValue("leftStick", -1.0f, 0.0f);
    InputSystem::Update();
    EXPECT_EQ(steer->ReadValue<float>(), -1.0f);

    // A handler turning the whole set off mid-update stops the remaining evaluations safely.
    boost->Performed.Subscribe([&](const InputAction::CallbackContext&) { asset->Disable(); });
    keyboard->Press("space");
    // With "w" held, acceleration would read 1 if it were still enabled, so the 0 below shows that
    // the handler's Disable reached it too.
    keyboard->Press("w");
    InputSystem::Update();
    EXPECT_FALSE(boost->Enabled());
    EXPECT_EQ(acceleration->ReadValue<float>(), 0.0f);
}

TEST(InputActionAsset, MalformedDescriptionsAreRefusedWithAReason)
{
    // The fragment is matched as part of the error text, so a message may add names or positions
    // around it.
    struct Case
    {
        const char* json;
        const char* fragment;
    };
    // The raw strings use the delimiter j because one description contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early. Names that differ only in
    // letter case count as duplicates, in line with lookups that ignore case.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"j({"maps": {}})j", "\"maps\" must be an array"},
        {R"j({"maps": [{"actions": []}]})j", "has no name"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Stick"}]}]})j", "unknown type"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}, {"name": "a"}]}]})j", "declared twice"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A", "processors": "Wobble"}]}]})j",
         "unknown processor"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A", "processors": "AxisDeadzone(min=x)"}]}]})j",
         "bad parameter"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Keyboard>/w", "action": "B"}]}]})j",
         "unknown action \"B\""},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "Keyboard/w", "action": "A"}]}]})j",
         "must start with <Layout>"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Keyboard>/", "action": "A"}]}]})j",
         "empty control name"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Keyboard>", "action": "A"}]}]})j",
         "names no control"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"name": "positive", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true}]}]})j",
         "follows no composite"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "3DAxis", "action": "A", "isComposite": true}]}]})j",
         "unknown composite"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "1DAxis", "action": "A", "isComposite": true}, {"name": "sideways", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true}]}]})j",
         "not a part of this composite"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A", "initialStateCheck": "yes"}]}]})j",
         "must be true or false"},
    };
    for (const Case& c : cases)
    {
        const auto asset = InputActionAsset::FromJson(c.json);
        EXPECT_FALSE(asset) << c.json;
        EXPECT_NE(asset.Error().find(c.fragment), std::string::npos) << c.json << " -> " << asset.Error();
    }
}

// Covers actions built without a description, here a composite of four keys plus a stick binding
// that belongs to a group.
TEST(InputActionAsset, CodeBuiltTwoDimensionalCompositeAndBindingMask)
{
    InputActionAsset asset("Menus");
    InputActionMap& map = asset.AddActionMap("UI");
    InputAction& move = map.AddAction("Move", InputActionType::Value);
    ASSERT_TRUE(move.AddCompositeBinding("2DVector", {{"up", "<Keyboard>/w"},
                                                      {"down", "<Keyboard>/s"},
                                                      {"left", "<Keyboard>/a"},
                                                      {"right", "<Keyboard>/d"}}));
    EXPECT_FALSE(move.AddCompositeBinding("2DVector", {{"north", "<Keyboard>/i"}}));
    // The five are the composite itself and its four parts. The refused one failed on the part
    // name "north", and its header was not kept either.
    EXPECT_EQ(move.Bindings().size(), 5u) << "a refused composite leaves nothing behind";
    InputBinding pad;
    pad.path = "<Gamepad>/leftStick";
    pad.groups = "Gamepad";
    const Result<void> added = move.AddBinding(pad);
    ASSERT_TRUE(added) << added.Error();

    // This test has no fixture to clean up after it. From here on it uses only non-fatal checks,
    // so the Disable and RemoveAllDevices at the end are reached even if one fails.
    auto keyboard = InputSystem::AddDevice<VirtualKeyboard>();
    auto gamepad = InputSystem::AddDevice<VirtualGamepad>();
    asset.Enable();
    keyboard->Press("w");
    keyboard->Press("d");
    InputSystem::Update();
    const Vector2 diagonal = move.ReadValue<Vector2>();
    // Two keys give (1, 1), which is scaled to length 1, so each axis is 1 / sqrt(2), about
    // 0.7071. Diagonal movement is therefore no faster than straight.
    EXPECT_NEAR(diagonal.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(diagonal.y, 0.70710678f, 1e-5f);

    // With the keys up, the stick is the only source, so the value must come from the pad binding.
    // Once the mask shuts that binding out, 0 is left although the stick is still held at -0.6.
    keyboard->Reset();
    gamepad->SetStickValue("leftStick", 0.0f, -0.6f);
    InputSystem::Update();
    EXPECT_NEAR(move.ReadValue<Vector2>().y, -0.6f, 1e-6f);
    // The mask is compared with a binding's groups and can change while the asset is enabled; the
    // next Update already follows it.
    asset.SetBindingMask("Keyboard");
    InputSystem::Update();
    EXPECT_EQ(move.ReadValue<Vector2>().y, 0.0f) << "the pad binding is outside the mask";
    asset.Disable();
    InputSystem::RemoveAllDevices();
}
