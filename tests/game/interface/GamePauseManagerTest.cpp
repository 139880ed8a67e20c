/*
 * Checks that game time stops while a window that pauses the game has focus and runs again once it
 * loses it. Windows are opened and closed through a real window manager, a frame or two is run so
 * that the change takes effect, and the global time scale is read. The tests cover plain opening
 * and closing, a window stacked over the pause window, destroying the pause manager, and the way
 * from pause to options to controls and back. The frozen clock is checked too, by running frames
 * and comparing game seconds.
 */
#include "game/interface/GamePauseManager.h"
#include "game/controls/ControlsWindowView.h"
#include "game/core/ui/WindowManager.h"
#include "game/interface/windows/GamePauseWindowPresenter.h"
#include "game/interface/windows/GamePauseWindowView.h"
#include "game/menus/OptionsWindowView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

using Hollowpine::Core::UI::WindowManager;
using Hollowpine::Core::UI::WindowView;

namespace
{
// The engine is a member with an initialiser, so it exists before the constructor body creates
// objects in it.
class GamePauseManagerTest : public ::testing::Test
{
protected:
    GamePauseManagerTest()
    {
        engine.AddSystem<Runtime::InputSystem>();
        manager = &Runtime::CreateGameObject("Windows").AddComponent<WindowManager>();
        pause = &MakeWindow<GamePauseWindowView>("Pause", true);
        results = &MakeWindow<WindowView>("Results", false);
        pauseManager = &Runtime::CreateGameObject("Pause manager").AddComponent<GamePauseManager>();
        engine.RunFrames(3); // the manager subscribes a frame after the window manager exists
    }

    // Builds a closed window below the manager, with an inactive child named after it as its
    // content. The manager pointer must be set first, since the window is attached to it.
    template <class T> T& MakeWindow(const char* name, bool cancelable)
    {
        Runtime::GameObject& go = Runtime::CreateGameObject(name);
        go.GetTransform().SetParent(&manager->GetTransform(), false);
        go.AddComponent<Runtime::UI::Canvas>();
        T& window = go.AddComponent<T>();
        window.SetCancelable(cancelable);
        Runtime::GameObject& content = Runtime::CreateGameObject(std::string(name) + "Content");
        content.AddComponent<Runtime::UI::RectTransform>();
        content.GetTransform().SetParent(&go.GetTransform(), false);
        content.SetActive(false);
        return window;
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.05}};
    WindowManager* manager = nullptr;
    GamePauseWindowView* pause = nullptr;
    WindowView* results = nullptr;
    GamePauseManager* pauseManager = nullptr;
};
} // namespace

TEST_F(GamePauseManagerTest, TimeStopsWhileThePauseWindowHasFocus)
{
    EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f);
    manager->OpenWindow(*pause);
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f);
    // Paused, the game clock stands while the unscaled one runs.
    const float game = Runtime::Time::Seconds();
    const float real = Runtime::Time::UnscaledTime();
    // 20 frames of 0.05 s are one second of real time. The check below asks for 0.9 s to leave
    // room for rounding, while the game clock must not move at all.
    engine.RunFrames(20);
    EXPECT_EQ(Runtime::Time::Seconds(), game);
    EXPECT_GT(Runtime::Time::UnscaledTime(), real + 0.9f);

    manager->CloseFocusedWindow();
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f);
}

TEST_F(GamePauseManagerTest, AWindowThatDoesNotPauseRunsTimeAndClosingOverThePauseWindowKeepsItStopped)
{
    manager->OpenWindow(*results);
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f);
    manager->CloseFocusedWindow();
    engine.RunFrames(1);

    // A window over the pause window: closing it gives focus back to the pause window.
    pause->SetAdditive(false);
    manager->OpenWindow(*pause);
    engine.RunFrames(1);
    // Opened as additive, the results window lies over the pause window without replacing it.
    // Focus decides, so time runs although the pause window is still open below.
    results->SetAdditive(true);
    manager->OpenWindow(*results);
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f);
    manager->CloseFocusedWindow();
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f);
}

// The time scale is global and outlives the manager, so a manager destroyed during a pause has to
// set it back or the game would stay frozen.
TEST_F(GamePauseManagerTest, DestroyingTheManagerLetsTimeRunAgain)
{
    manager->OpenWindow(*pause);
    engine.RunFrames(1);
    ASSERT_EQ(Runtime::Time::TimeScale(), 0.0f);
    Runtime::Destroy(pauseManager->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f);
}

TEST_F(GamePauseManagerTest,
       SettingsFromPauseOpenTheOptionsAndControlsWithTimeStillStoppedAndBackReturnsToPause)
{
    auto& options = MakeWindow<OptionsWindowView>("Options", true);
    // The presenter is added and initialised by hand, because the click handler below works
    // through it.
    pause->GetGameObject().AddComponent<GamePauseWindowPresenter>().DoInitialize();
    manager->OpenWindow(*pause);
    engine.RunFrames(1);
    pause->UI_SettingsClicked();
    engine.RunFrames(2);
    ASSERT_EQ(manager->FocusedWindow(), &options);
    EXPECT_TRUE(options.IsActive());
    EXPECT_FALSE(pause->IsActive()); // covered, still on the stack
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f);
    // This one reading serves for the rest of the test. Any frame of running time on the way
    // through the windows would make a later comparison fail.
    const float game = Runtime::Time::Seconds();
    engine.RunFrames(20);
    EXPECT_EQ(Runtime::Time::Seconds(), game);

    // The controls window opened from the options keeps it stopped too.
    auto& controls = MakeWindow<ControlsWindowView>("Controls", true);
    manager->OpenWindow(controls);
    engine.RunFrames(2);
    ASSERT_EQ(manager->FocusedWindow(), &controls);
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f);
    engine.RunFrames(10);
    EXPECT_EQ(Runtime::Time::Seconds(), game);
    // Closing the controls gives focus back to the options, which keep the game paused as well.
    controls.Close();
    engine.RunFrames(2);
    ASSERT_EQ(manager->FocusedWindow(), &options);

    // What the back key does to the top window.
    options.Close();
    engine.RunFrames(2);
    EXPECT_EQ(manager->FocusedWindow(), pause);
    EXPECT_TRUE(pause->IsActive());
    EXPECT_FALSE(options.IsActive());
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f);
    // Back at the pause window, a few more frames show that time did not start again on the way.
    engine.RunFrames(5);
    EXPECT_EQ(Runtime::Time::Seconds(), game);
}
