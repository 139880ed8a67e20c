#include "content/scenes/RaceInterface.h"

#include "content/scenes/RaceScene.h"
#include "content/ui/RaceHudTemplate.h"
#include "content/ui/RaceWindowsTemplate.h"
#include "game/interface/GamePauseManager.h"
#include "game/startup/GameGUIBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"

namespace
{
// Until the menus exist, "menu" and "close" lead to a new race of the same kind.
constexpr const char* MenuSceneName = RaceSceneName;

void BuildRaceInterface(Runtime::Scene& scene)
{
    Runtime::GameObject& root = scene.CreateGameObject("RaceInterface");
    root.SetTag(GameGUIBuilderEntry::RootTag);
    root.AddComponent<GamePauseManager>();
    // The windows come after the display, so they draw over it.
    RaceWindows windows = RaceWindowsTemplate(scene, root.GetTransform(), MenuSceneName, RaceSceneName);
    Runtime::GameObject& hud = RaceHudTemplate(scene, root.GetTransform(), *windows.Pause);
    hud.GetTransform().SetSiblingIndex(0);
}
} // namespace

void RegisterRaceInterfaceScene()
{
    Runtime::SceneManager::Register(RaceInterfaceSceneName, BuildRaceInterface);
}
