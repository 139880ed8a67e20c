/*
 * Drives one window through opening and closing under a headless engine and reads the mixer's
 * current mix after each change. The window manager and the audio link sit on the same object,
 * with the window below it. The test speaks only to the manager, so the link has to pick up the
 * change by itself while frames run, and each read comes after two frames.
 */
#include "content/audio/WindowAudioLink.h"
#include "content/audio/GameAudio.h"
#include "game/audio/AudioSnapshotsController.h"
#include "game/core/ui/WindowManager.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

using Mix = AudioSnapshotsController::Mix;

// The mixer follows the scene's windows: the menu mix while one has focus, the game mix once none has.
TEST(WindowAudioLink, TheMenuMixPlaysWhileAWindowHasFocus)
{
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    engine.AddSystem<Runtime::InputSystem>();
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Windows");
    Runtime::GameObject& managerObject = scene.CreateGameObject("WindowManager");
    auto& manager = managerObject.AddComponent<Hollowpine::Core::UI::WindowManager>();
    managerObject.AddComponent<WindowAudioLink>();
    Runtime::GameObject& windowObject = scene.CreateGameObject("Pause");
    windowObject.GetTransform().SetParent(&managerObject.GetTransform(), false);
    windowObject.AddComponent<Runtime::UI::Canvas>();
    auto& window = windowObject.AddComponent<Hollowpine::Core::UI::WindowView>();
    window.SetCancelable(true);
    Runtime::GameObject& content = scene.CreateGameObject("PauseContent");
    content.AddComponent<Runtime::UI::RectTransform>();
    content.GetTransform().SetParent(&windowObject.GetTransform(), false);
    content.SetActive(false);
    // Read before a window has been opened, so a link that starts in the menu mix fails here.
    engine.RunFrames(2);
    EXPECT_EQ(GameAudio::Snapshots().Current(), Mix::Game);

    manager.OpenWindow(window);
    engine.RunFrames(2);
    EXPECT_EQ(GameAudio::Snapshots().Current(), Mix::Menu);

    // Only one window was opened, so closing the focused one leaves none with focus.
    manager.CloseFocusedWindow();
    engine.RunFrames(2);
    EXPECT_EQ(GameAudio::Snapshots().Current(), Mix::Game);
    Runtime::InputSystem::RemoveAllDevices();
}
