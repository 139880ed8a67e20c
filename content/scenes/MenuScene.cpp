#include "content/scenes/MenuScene.h"

#include "content/audio/WindowAudioLink.h"
#include "content/scenes/MenuGarage.h"
#include "content/scenes/MenuRegistry.h"
#include "content/scenes/MenuWindows.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/TournamentWindows.h"
#include "content/ui/LoadingScreenTemplate.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/RaceHudTemplate.h"
#include "game/core/common/Builder.h"
#include "game/core/ui/FocusManager.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/MainMenuWindowPresenter.h"
#include "game/startup/DeeplinkHandler.h"
#include "game/startup/GameDesignDatabaseBuilderEntry.h"
#include "game/startup/GarageBuilderEntry.h"
#include "game/startup/MenuGUIBuilderEntry.h"
#include "game/startup/RaceCatalogueBuilderEntry.h"
#include "game/startup/SettingsBuilderEntry.h"
#include "game/startup/TournamentsBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <vector>

using namespace Runtime;
using namespace Runtime::UI;
using Hollowpine::Core::UI::WindowManager;

namespace
{

template <class T, class... Args>
T& Step(Scene& scene, GameObject& parent, std::vector<Ref<Component>>& steps, const char* name,
        Args&&... args)
{
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    T& step = go.AddComponent<T>(std::forward<Args>(args)...);
    steps.emplace_back(&step);
    return step;
}

// The dimming layer under a pop-up; a click on it closes a cancelable window.
void AddCloseLayer(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& dimObject = ui.Rect("CloseLayer", manager.GetTransform(), {0, 0}, {1920, 1080});
    Canvas& dimCanvas = ui.FullScreenCanvas(dimObject, camera, true);
    dimObject.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    Button& dimButton = dimObject.AddComponent<Button>();
    dimButton.SetTransition(Transition::None);
    // Only for pointers: keys and pads move between the windows' controls, never onto the layer.
    dimButton.SetNavigation({.mode = Navigation::Mode::None});
    dimButton.onClick.Subscribe(
        [manager = Ref<WindowManager>(&manager)]
        {
            if (manager)
                manager->UI_CloseLayerClicked();
        });
    dimCanvas.SetEnabled(false);
    manager.SetCloseLayer(&dimCanvas, nullptr);
}

void BuildMenuScene(Scene& scene)
{
    EnsureMenuRegistry(scene);
    MenuWidgets ui(scene);

    GameObject& eye = scene.CreateGameObject("MenuCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(MenuLook::Background);

    // The scene's own focus manager, made before the window manager registers with it: the one of the
    // scene before (a race) went with that scene.
    scene.CreateGameObject("FocusManager").AddComponent<Hollowpine::Core::UI::FocusManager>();
    GameObject& guiRoot = scene.CreateGameObject("MenuGUI");
    guiRoot.SetTag(MenuGUIBuilderEntry::RootTag);
    guiRoot.AddComponent<RectTransform>(Vector2{1920, 1080});
    ui.FullScreenCanvas(guiRoot, camera, false);

    GameObject& managerObject = ui.Rect("WindowManager", guiRoot.GetTransform(), {0, 0}, {1920, 1080});
    WindowManager& manager = managerObject.AddComponent<WindowManager>();
    managerObject.AddComponent<WindowAudioLink>();
    AddCloseLayer(ui, manager, camera);
    MenuWindows windows = BuildMenuWindows(ui, manager, camera);
    BuildGarageWindows(ui, manager, camera);
    TournamentWindows tournaments = BuildTournamentWindows(ui, manager, camera);
    BuildMenuHeader(ui, guiRoot.GetTransform(), &camera);

    windows.MainMenu->SetLoadGameScene([] { SceneManager::LoadScene(RaceSceneName); });
    tournaments.CustomRace->SetLoadGameScene([] { SceneManager::LoadScene(RaceSceneName); });

    GameObject& root = scene.CreateGameObject("MenuBuilder");
    std::vector<Ref<Component>> steps;
    Step<GameDesignDatabaseBuilderEntry>(scene, root, steps, "GameDesignDatabaseBuilderEntry");
    Step<GarageBuilderEntry>(scene, root, steps, "GarageBuilderEntry");
    Step<RaceCatalogueBuilderEntry>(scene, root, steps, "RaceCatalogueBuilderEntry");
    Step<SettingsBuilderEntry>(scene, root, steps, "SettingsBuilderEntry");
    // Before the interface is assembled: its presenters take the tournament store.
    Step<TournamentsBuilderEntry>(scene, root, steps, "TournamentsBuilderEntry")
        .SetCustomRaceWindow(tournaments.CustomRace);
    auto& menuGui = Step<MenuGUIBuilderEntry>(scene, root, steps, "MenuGUIBuilderEntry");
    menuGui.SetMainWindowPresenter(windows.MainMenu);
    menuGui.SetInputLayouts(RaceHudInputLayouts);
    auto& builder = root.AddComponent<Hollowpine::Core::Common::Builder>(std::move(steps), true);
    // The loading screen stays until the menu is assembled (after a race, its garage and catalogues);
    // none of the menu's steps reports progress, so it shows no bar.
    LoadingScreen loading = LoadingScreenTemplate(scene, nullptr, {{0.0f, "Loading the menu"}});
    // Tournament links: the launch link once the menu is built, and links opened while it runs.
    auto& links = root.AddComponent<DeeplinkHandler>();
    builder.OnBuilded.Subscribe(
        [loading = Ref<GameObject>(loading.Root), links = Ref<DeeplinkHandler>(&links)]
        {
            if (loading)
                loading->SetActive(false);
            if (links)
                links->OnBuilded();
        });
}

} // namespace

void RegisterMenuScene()
{
    SceneManager::Register(MenuSceneName, BuildMenuScene);
}
