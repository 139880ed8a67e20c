/*
 * Opens a wait for the next control and checks which name it reports, then checks the notice shown
 * when a pad is plugged in or removed. Begin clears the earlier results and hands the capture two
 * callbacks that write into the fixture. Tests feed key events or move the virtual pad and run
 * frames so that the input is seen. The notice test reuses the fixture under another name for its
 * scene, engine and devices.
 */
#include "game/controls/BindingCapture.h"
#include "ControlsFixture.h"
#include "game/controls/ControllerNotice.h"
#include "game/core/ui/FocusManager.h"
#include "game/vehicle/MainInputSystem.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputEvent.h"
#include "runtime/ui/Text.h"

#include <optional>
#include <string>

using Hollowpine::Core::UI::FocusManager;

namespace
{
class BindingCaptureTest : public ControlsFixture
{
protected:
    BindingCaptureTest()
    {
        // A wait takes the focus while it is open, so a focus manager is in place and has run a
        // frame before a test begins one.
        scene.CreateGameObject("Focus").AddComponent<FocusManager>();
        Frame();
    }
    // A wait still open would report to this fixture while the engine tears the scene down.
    ~BindingCaptureTest() override { capture.Cancel(); }
    void Begin(ControlSlot slot)
    {
        captured.reset();
        cancelled = false;
        capture.Begin(
            slot, [this](const std::string& control) { captured = control; }, [this] { cancelled = true; });
    }
    // Sends the press and the release in separate frames, so that each is processed on its own.
    void Key(const char* name)
    {
        Runtime::InputSystem::Events().Push(Runtime::InputEvent::KeyDownEvent(name));
        Frame();
        Runtime::InputSystem::Events().Push(Runtime::InputEvent::KeyUpEvent(name));
        Frame();
    }

    // Declared before capture, whose initialiser creates an object in this scene.
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Controls");
    BindingCapture& capture = scene.CreateGameObject("Capture").AddComponent<BindingCapture>();
    std::optional<std::string> captured;
    bool cancelled = false;
};
} // namespace

TEST_F(BindingCaptureTest, TheNextKeyIsTakenByItsControlNameAndEscapeCancels)
{
    Begin(ControlSlot::Key);
    EXPECT_TRUE(FocusManager::IsActive(capture));
    // The event calls the key Up, while the capture reports upArrow, the name that bindings use.
    Key("Up");
    EXPECT_EQ(captured, "upArrow");
    EXPECT_FALSE(capture.Waiting());
    EXPECT_FALSE(FocusManager::IsActive(capture));

    Begin(ControlSlot::AltKey);
    Key("Escape");
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(captured);
    EXPECT_FALSE(capture.Waiting());
}

TEST_F(BindingCaptureTest, APadButtonCountsOnlyOnceWhatWasHeldIsReleased)
{
    gamepad->SetControlValue("buttonSouth", 1.0f);
    Frame();
    Begin(ControlSlot::Pad);
    // Keys do not bind a pad slot; the button held at the start does not either.
    Key("K");
    Frame();
    EXPECT_FALSE(captured);
    gamepad->SetControlValue("buttonSouth", 0.0f);
    Frame();
    // buttonSouth has now been seen released, so the pad counts again. A stick pushed to x = -1 is
    // reported as its left direction, not as an axis.
    gamepad->SetStickValue("leftStick", -1.0f, 0.0f);
    Frame();
    EXPECT_EQ(captured, "leftStick/left");
}

TEST_F(BindingCaptureTest, PadsTheAutopilotFeedsAreNotListenedTo)
{
    // The button is pressed after the wait opens, so the rule about held buttons cannot explain
    // the silence; this flag does.
    gamepad->SetNavigatesInterface(false);
    Begin(ControlSlot::Pad);
    Frame();
    gamepad->SetControlValue("buttonNorth", 1.0f);
    Frame();
    Frame();
    EXPECT_FALSE(captured);
}

using ControllerNoticeTest = BindingCaptureTest;

TEST_F(ControllerNoticeTest, PluggingAPadSaysSoAndItDrivesAtOnce)
{
    Runtime::GameObject& go = scene.CreateGameObject("Notice");
    Runtime::UI::Text& label = scene.CreateGameObject("Label").AddComponent<Runtime::UI::Text>();
    go.AddComponent<ControllerNotice>().SetLabel(&label);
    MainInputSystem set;
    set.Enable();
    Frame();
    EXPECT_FALSE(label.GetGameObject().ActiveSelf());

    auto pad = std::make_shared<Runtime::VirtualGamepad>("Plugged");
    Runtime::InputSystem::ConnectController(pad);
    // No frame runs between connecting and this check: the notice reacts within the call itself.
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());
    EXPECT_EQ(label.GetText(), ControllerNotice::ConnectedText);
    pad->SetStickValue("leftStick", 1.0f, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(set.Gameplay.Steer().ReadValue<float>(), 1.0f);

    // The engine steps 1/60 s per frame, so this covers the display time, and two more frames make
    // up for the truncating cast and the boundary.
    engine.RunFrames(static_cast<int64_t>(ControllerNotice::ShowSeconds * 60.0f) + 2);
    EXPECT_FALSE(label.GetGameObject().ActiveSelf());

    Runtime::InputSystem::DisconnectController(*pad);
    EXPECT_EQ(label.GetText(), ControllerNotice::DisconnectedText);
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());
    Frame();
    // The stick was left at 1 when the pad went, so its last value must not linger in the action.
    EXPECT_FLOAT_EQ(set.Gameplay.Steer().ReadValue<float>(), 0.0f);
}
