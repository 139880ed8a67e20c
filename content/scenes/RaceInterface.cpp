/*
 * Builds the race interface as one tagged root object holding the windows, the display and the
 * header bar. The windows are made first because the display is given their pause window, and the
 * display is then moved to the front of the children so that it draws beneath them. A small
 * component on the header listens to the window manager and shows the header's content while a
 * window is open. The way out of the race and the replay button depend on which scenes the program
 * has registered.
 */
#include "content/scenes/RaceInterface.h"

#include "content/scenes/MenuScene.h"
#include "content/scenes/MenuWindows.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/ReplayScene.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/RaceHudTemplate.h"
#include "content/ui/RaceWindowsTemplate.h"
#include "game/core/ui/WindowManager.h"
#include "game/interface/GamePauseManager.h"
#include "game/interface/windows/LeaderboardWindowPresenter.h"
#include "game/interface/windows/LeaderboardWindowView.h"
#include "game/menus/MenuHeaderPresenter.h"
#include "game/startup/GameGUIBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"

namespace
{
using Hollowpine::Core::UI::WindowManager;

// The header bar belongs to the windows: while the car drives it stays off the screen.
class ShownWithWindows : public Runtime::Component
{
protected:
    void Start() override
    {
        WindowManager* manager = WindowManager::Instance();
        if (manager)
        {
            // The lambda holds a bare pointer to this component, so both subscriptions have to end
            // before the component does; OnDestroy resets them.
            auto refresh = [this](WindowManager&, const WindowManager::WindowEventArgs&) { Refresh(); };
            _opened = manager->OnWindowOpened.SubscribeScoped(refresh);
            _closed = manager->OnWindowClosed.SubscribeScoped(refresh);
        }
        // Sets the first state without waiting for an event: with no window open, or no manager at
        // all, the header starts hidden.
        Refresh();
    }
    void OnDestroy() override
    {
        _opened.Reset();
        _closed.Reset();
    }

private:
    // Switches the children and leaves the component's own object alone, so hiding the header does
    // not switch off the object that has to show it again.
    void Refresh()
    {
        WindowManager* manager = WindowManager::Instance();
        const bool shown = manager && manager->IsAnyWindowOpened();
        Runtime::Transform& t = GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i)
            t.GetChild(i).GetGameObject().SetActive(shown);
    }

    Runtime::ScopedSubscription _opened, _closed;
};

void BuildRaceInterface(Runtime::Scene& scene)
{
    // "Menu" and "close" lead to the menu; a program that registers no menu gets a new race instead.
    const char* leave = Runtime::SceneManager::IsRegistered(MenuSceneName) ? MenuSceneName : RaceSceneName;
    Runtime::GameObject& root = scene.CreateGameObject("RaceInterface");
    root.SetTag(GameGUIBuilderEntry::RootTag);
    root.AddComponent<GamePauseManager>();
    // The windows come after the display, so they draw over it; the header over both.
    RaceWindows windows = RaceWindowsTemplate(scene, root.GetTransform(), leave, RaceSceneName);
    Runtime::GameObject& hud = RaceHudTemplate(scene, root.GetTransform(), *windows.Pause);
    hud.GetTransform().SetSiblingIndex(0);
    MenuWidgets ui(scene);
    MenuHeaderPresenter& header = BuildMenuHeader(ui, root.GetTransform(), nullptr);
    header.GetGameObject().AddComponent<ShownWithWindows>();
    // The header is built after the windows, so the results window gets it here and not when it is
    // made.
    windows.Results->SetMenuHeader(&header);
    if (windows.ResultsView && Runtime::SceneManager::IsRegistered(ReplaySceneName))
        windows.ResultsView->OnReplayClicked.Subscribe([] { OpenReplayOfRace(); });
}
} // namespace

void RegisterRaceInterfaceScene()
{
    Runtime::SceneManager::Register(RaceInterfaceSceneName, BuildRaceInterface);
}
