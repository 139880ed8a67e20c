/*
 * Couples the time scale to the window manager's events. Start launches a routine that subscribes
 * to opening and closing; both handlers hand a window to Apply, which stops or restarts time. The
 * time scale is global state, so OnDestroy has to put it back.
 */
#include "game/interface/GamePauseManager.h"

#include "game/interface/IPauseChangeable.h"
#include "runtime/core/Time.h"

using Hollowpine::Core::UI::IWindowView;
using Hollowpine::Core::UI::WindowManager;

void GamePauseManager::PauseGame()
{
    Runtime::Time::SetTimeScale(0.0f);
}

void GamePauseManager::ResumeGame()
{
    // Sets a fixed scale of 1 and does not restore an earlier one, so a slow-motion scale of 0.5
    // would be lost here.
    Runtime::Time::SetTimeScale(1.0f);
}

void GamePauseManager::Start()
{
    // A window manager that already exists may still be opening its first windows: one frame lets
    // it settle before its events are followed.
    StartRoutine(Subscribe(WindowManager::IsCreated()));
}

Runtime::Routine GamePauseManager::Subscribe(bool waitOneFrame)
{
    if (waitOneFrame)
        co_await Runtime::NextFrame();
    // Looked up after the wait, since the manager may have changed during that frame. With none,
    // the routine ends without subscriptions.
    WindowManager* manager = WindowManager::Instance();
    if (!manager)
        co_return;
    _opened = manager->OnWindowOpened.SubscribeScoped(
        [this](WindowManager&, const WindowManager::WindowEventArgs& args) { OnWindowOpened(args); });
    _closed = manager->OnWindowClosed.SubscribeScoped(
        [this](WindowManager&, const WindowManager::WindowEventArgs&) { OnWindowClosed(); });
}

void GamePauseManager::OnWindowOpened(const WindowManager::WindowEventArgs& args)
{
    Apply(args.Content);
}

void GamePauseManager::OnWindowClosed()
{
    // The window that has focus now decides, not the one that closed. If that window pauses the
    // game, time stays stopped.
    WindowManager* manager = WindowManager::Instance();
    Apply(manager ? manager->FocusedWindow() : nullptr);
}

void GamePauseManager::Apply(const IWindowView* window)
{
    // A null window casts to null, so having no focused window resumes time, as does a window
    // without this interface.
    const auto* pausing = dynamic_cast<const IPauseChangeable*>(window);
    if (pausing && pausing->GamePaused())
        PauseGame();
    else
        ResumeGame();
}

void GamePauseManager::OnDestroy()
{
    // Unsubscribing comes first, so that no window event can stop time again after the ResumeGame
    // below.
    _opened.Reset();
    _closed.Reset();
    ResumeGame();
    SingletonComponent::OnDestroy();
}
