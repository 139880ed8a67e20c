#include "content/scenes/RaceInterface.h"

#include "content/scenes/MenuScene.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/ReplayScene.h"
#include "content/ui/RaceHudTemplate.h"
#include "content/ui/RaceWindowsTemplate.h"
#include "game/interface/GamePauseManager.h"
#include "game/interface/windows/LeaderboardWindowView.h"
#include "game/startup/GameGUIBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"

namespace
{
void BuildRaceInterface(Runtime::Scene& scene)
{
    // "Menu" and "close" lead to the menu; a program that registers no menu gets a new race instead.
    const char* leave = Runtime::SceneManager::IsRegistered(MenuSceneName) ? MenuSceneName : RaceSceneName;
    Runtime::GameObject& root = scene.CreateGameObject("RaceInterface");
    root.SetTag(GameGUIBuilderEntry::RootTag);
    root.AddComponent<GamePauseManager>();
    // The windows come after the display, so they draw over it.
    RaceWindows windows = RaceWindowsTemplate(scene, root.GetTransform(), leave, RaceSceneName);
    Runtime::GameObject& hud = RaceHudTemplate(scene, root.GetTransform(), *windows.Pause);
    hud.GetTransform().SetSiblingIndex(0);
    if (windows.Results && Runtime::SceneManager::IsRegistered(ReplaySceneName))
        windows.Results->OnReplayClicked.Subscribe([] { OpenReplayOfRace(); });
}
} // namespace

void RegisterRaceInterfaceScene()
{
    Runtime::SceneManager::Register(RaceInterfaceSceneName, BuildRaceInterface);
}
