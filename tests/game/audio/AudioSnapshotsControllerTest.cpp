/*
 * Checks that the sound mix follows window focus, measured on a looping car sound. The fake window
 * manager raises its events, the controller picks the game or the menu snapshot, and the captured
 * level shows the gain reached. The controller has no mix until it is given the windows.
 */
#include "game/audio/AudioSnapshotsController.h"
#include "game/audio/IWindowEvents.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "tests/game/audio/AudioSceneFixture.h"

namespace
{
// The window manager as the sound sees it: windows open and close, the top one has focus.
class Windows final : public IWindowEvents
{
public:
    Runtime::Event<>& WindowOpened() override { return opened; }
    Runtime::Event<>& WindowClosing() override { return closing; }
    Runtime::Event<>& WindowClosed() override { return closed; }
    bool HasFocusedWindow() const override { return open > 0; }

    // The count rises before the event, so a handler that asks for focus already sees the new
    // window.
    void Open()
    {
        ++open;
        opened.Raise();
    }
    // The window still counts while closing is raised and no longer does when closed is raised.
    void Close()
    {
        closing.Raise();
        --open;
        closed.Raise();
    }

    int open = 0;
    Runtime::Event<> opened, closing, closed;
};

class Snapshots : public AudioSceneFixture
{
protected:
    Snapshots()
    {
        // The gains are in decibels: the car's 0.8 is heard as 0.4 in the game mix and as 0.2 in
        // the menu mix.
        game[Runtime::AudioGroup::Sound] = -6.0206f;  // half
        menu[Runtime::AudioGroup::Sound] = -12.0412f; // a quarter
        Runtime::AudioSource& car = Runtime::CreateGameObject("Car").AddComponent<Runtime::AudioSource>();
        car.SetClip(Constant(0.8f, 30.0f));
        car.SetLoop(true);
        car.Play();
    }
    Runtime::AudioMixerSnapshot game, menu;
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
};
} // namespace

TEST_F(Snapshots, FollowTheFocusedWindowOverAFifthOfASecond)
{
    AudioSnapshotsController controller(game, menu);
    EXPECT_EQ(controller.Current(), AudioSnapshotsController::Mix::None);
    controller.Intialize(windows);
    EXPECT_EQ(controller.Current(), AudioSnapshotsController::Mix::Game);
    Frames(14); // 0.22 s
    EXPECT_NEAR(Level(), 0.4f, 1e-3f);

    windows->Open();
    EXPECT_EQ(controller.Current(), AudioSnapshotsController::Mix::Menu);
    // After 6/64 s, about 47% of the change, the gain is near -8.8 dB, within the tolerance around
    // the midpoint of -9.03.
    Frames(6); // half way, in dB
    EXPECT_NEAR(20.0f * std::log10(Level() / 0.8f), -9.03f, 0.4f);
    Frames(8);
    EXPECT_NEAR(Level(), 0.2f, 1e-3f);

    // A second window over the first, then closing it: a window still has focus.
    windows->Open();
    windows->Close();
    EXPECT_EQ(controller.Current(), AudioSnapshotsController::Mix::Menu);
    windows->Close();
    EXPECT_EQ(controller.Current(), AudioSnapshotsController::Mix::Game);
    Frames(14);
    EXPECT_NEAR(Level(), 0.4f, 1e-3f);
}

TEST_F(Snapshots, EndingTheControllerOrTheWindowsLeavesNoSubscriptionBehind)
{
    {
        AudioSnapshotsController controller(game, menu);
        controller.Intialize(windows);
    }
    windows->Open(); // no controller left to call
    AudioSnapshotsController controller(game, menu);
    controller.Intialize(windows);
    // The controller is destroyed at the end of the test, after this reference is gone.
    windows.reset(); // the window manager goes first
    EXPECT_EQ(controller.Current(), AudioSnapshotsController::Mix::Game);
}
