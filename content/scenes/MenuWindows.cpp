#include "content/scenes/MenuWindows.h"

#include "content/ui/MenuWidgets.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/AvatarCustomizationWindowView.h"
#include "game/menus/CloseAppPresenter.h"
#include "game/menus/MainMenuWindowPresenter.h"
#include "game/menus/MainMenuWindowView.h"
#include "game/menus/MenuHeaderPresenter.h"
#include "game/menus/MenuHeaderView.h"
#include "game/menus/OptionsWindowPresenter.h"
#include "game/menus/OptionsWindowView.h"
#include "game/menus/SettingToggle.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/menus/WelcomeWindowPresenter.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

using namespace Runtime;
using namespace Runtime::UI;
using Hollowpine::Core::UI::WindowManager;

namespace
{

// Calls the view's handler while the view lives.
template <class V> void OnClick(Button& button, V& view, void (V::*handler)())
{
    button.onClick.Subscribe(
        [view = Ref<V>(&view), handler]
        {
            if (view)
                ((*view).*handler)();
        });
}

GameObject& Panel(MenuWidgets& ui, GameObject& window, Vector2 size)
{
    return ui.Box("Panel", window.GetTransform(), {0, 0}, size, MenuLook::Panel).GetGameObject();
}

MainMenuWindowPresenter& BuildMainMenu(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "MainMenuWindow");
    auto& view = go.AddComponent<MainMenuWindowView>();
    // Closing it with nothing else open asks before quitting.
    view.SetCancelable(true);
    view.SetShowClosingLayer(false);
    GameObject& content = ui.Rect("Content", go.GetTransform(), {0, 0}, {1920, 1080});
    ui.Label("Logo", content.GetTransform(), {0, 250}, {1200, 160}, "MONTARO", 120.0f, true,
             TextAnchor::MiddleCenter)
        .SetColor(MenuLook::Accent);
    const Vector2 size{520, 150};
    OnClick(ui.MakeButton("QuickRace", content.GetTransform(), {-280, 20}, size, "Quick race"), view,
            &MainMenuWindowView::UI_QuickRaceClick);
    OnClick(ui.MakeButton("CustomRace", content.GetTransform(), {280, 20}, size, "Custom race",
                          MenuLook::PanelLight),
            view, &MainMenuWindowView::UI_CustomRaceClick);
    OnClick(
        ui.MakeButton("Garage", content.GetTransform(), {-280, -160}, size, "Garage", MenuLook::PanelLight),
        view, &MainMenuWindowView::UI_GarageClick);
    OnClick(ui.MakeButton("Tournaments", content.GetTransform(), {280, -160}, size, "Tournaments",
                          MenuLook::PanelLight),
            view, &MainMenuWindowView::UI_JoinTournament);
    content.SetActive(false);
    manager.SetDefaultWindow(&view);
    return go.AddComponent<MainMenuWindowPresenter>();
}

void BuildOptions(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "OptionsWindow");
    auto& view = go.AddComponent<OptionsWindowView>();
    view.SetCancelable(true);
    GameObject& panel = Panel(ui, go, {900, 760});
    Transform& p = panel.GetTransform();
    ui.Label("OptionsTitle", p, {0, 320}, {800, 70}, "Options", 44.0f, true, TextAnchor::MiddleCenter);
    const float lx = -380.0f;
    ui.Label("MusicLabel", p, {lx + 130, 220}, {260, 60}, "Music", 30.0f);
    ui.Label("SoundLabel", p, {lx + 130, 130}, {260, 60}, "Sound", 30.0f);
    OptionsWindowView::Widgets widgets;
    widgets.Music = &ui.MakeSlider("MusicVolume", p, {150, 220}, {440, 36});
    widgets.Sounds = &ui.MakeSlider("SoundVolume", p, {150, 130}, {440, 36});
    widgets.Ghosts = &ui.MakeToggle("Ghosts", p, {-190, 30}, {360, 64}, "Ghosts");
    widgets.FPS = &ui.MakeToggle("PowerSave", p, {190, 30}, {360, 64}, "Power save");
    widgets.Haptic = &ui.MakeToggle("Haptics", p, {-190, -60}, {360, 64}, "Haptics");
    ui.Label("GraphicsLabel", p, {lx + 130, -160}, {260, 60}, "Graphics", 30.0f);
    widgets.Graphics = &ui.MakeDropdown("Graphics", p, {150, -160}, {440, 64});
    view.SetWidgets(widgets);
    go.AddComponent<SettingToggle>().Bind(
        ui.MakeToggle("PersonalBestGhost", p, {190, -60}, {360, 64}, "PB ghost"),
        [](SettingsController& s) -> BoolSettingsModule& { return s.ShowPersonalBestGhost; });
    go.AddComponent<SettingToggle>().Bind(
        ui.MakeToggle("ColourBlindPalette", p, {-150, -280}, {440, 64}, "Colour-blind palette"),
        [](SettingsController& s) -> BoolSettingsModule& { return s.ColourBlindPalette; });
    OnClick(ui.MakeButton("InputLayout", p, {235, -280}, {290, 80}, "Control layout", MenuLook::PanelLight),
            view, &OptionsWindowView::UI_InputLayoutClick);
    panel.SetActive(false);
    go.AddComponent<OptionsWindowPresenter>();
}

void BuildWelcome(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "WelcomeWindow");
    auto& view = go.AddComponent<WelcomeWindowView>();
    view.SetCancelable(true);
    GameObject& panel = Panel(ui, go, {900, 460});
    Transform& p = panel.GetTransform();
    ui.Label("WelcomeTitle", p, {0, 140}, {820, 80}, "Welcome to Montaro!", 48.0f, true,
             TextAnchor::MiddleCenter);
    ui.Label("WelcomeText", p, {0, 30}, {820, 120},
             "Paint a car in the garage, race the ghosts of other drivers and join tournaments.", 28.0f,
             false, TextAnchor::MiddleCenter)
        .SetColor(MenuLook::Muted);
    OnClick(ui.MakeButton("Accept", p, {0, -140}, {320, 90}, "Let's race"), view,
            &WelcomeWindowView::UI_AcceptClick);
    panel.SetActive(false);
    go.AddComponent<WelcomeWindowPresenter>();
}

void BuildCloseApp(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "CloseAppWindow");
    auto& view = go.AddComponent<CloseAppWindowView>();
    view.SetCancelable(true);
    GameObject& panel = Panel(ui, go, {800, 380});
    Transform& p = panel.GetTransform();
    ui.Label("CloseAppTitle", p, {0, 90}, {720, 80}, "Quit Montaro?", 44.0f, true, TextAnchor::MiddleCenter);
    OnClick(ui.MakeButton("CloseApp", p, {-170, -80}, {300, 90}, "Quit"), view,
            &CloseAppWindowView::UI_CloseAppClick);
    OnClick(ui.MakeButton("Cancel", p, {170, -80}, {300, 90}, "Cancel", MenuLook::PanelLight), view,
            &CloseAppWindowView::UI_CancelClick);
    panel.SetActive(false);
    manager.SetExitWindow(&view);
    go.AddComponent<CloseAppPresenter>();
}

// The avatar window's layout; its editing is not wired yet.
void BuildAvatar(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "AvatarCustomizationWindow");
    auto& view = go.AddComponent<AvatarCustomizationWindowView>();
    view.SetCancelable(true);
    GameObject& panel = Panel(ui, go, {900, 500});
    Transform& p = panel.GetTransform();
    ui.Label("AvatarTitle", p, {0, 170}, {820, 70}, "Your avatar", 44.0f, true, TextAnchor::MiddleCenter);
    GameObject& nameObject = ui.Rect("UserName", p, {0, 40}, {600, 70});
    Image& nameFace = nameObject.AddComponent<Image>();
    nameFace.SetColor(MenuLook::PanelLight);
    InputField& name = nameObject.AddComponent<InputField>();
    name.SetTargetGraphic(&nameFace);
    name.SetCharacterLimit(24);
    nameObject.AddComponent<RectMask>();
    name.SetTextComponent(&ui.Label("UserNameText", nameObject.GetTransform(), {0, 0}, {570, 70}, "", 30.0f));
    Text& placeholder =
        ui.Label("UserNamePlaceholder", nameObject.GetTransform(), {0, 0}, {570, 70}, "Your name");
    placeholder.SetColor(MenuLook::Muted);
    name.SetPlaceholder(&placeholder);
    panel.SetActive(false);
}

} // namespace

GameObject& MakeWindowObject(MenuWidgets& ui, WindowManager& manager, Camera& camera, const char* name)
{
    GameObject& go = ui.Rect(name, manager.GetTransform(), {0, 0}, {1920, 1080});
    ui.FullScreenCanvas(go, camera, true);
    return go;
}

MenuWindows BuildMenuWindows(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    MenuWindows windows;
    windows.MainMenu = &BuildMainMenu(ui, manager, camera);
    BuildOptions(ui, manager, camera);
    BuildWelcome(ui, manager, camera);
    BuildCloseApp(ui, manager, camera);
    BuildAvatar(ui, manager, camera);
    return windows;
}

void BuildMenuHeader(MenuWidgets& ui, Transform& parent, Camera& camera)
{
    GameObject& go = ui.Rect("MenuHeader", parent, {0, 0}, {1920, 1080});
    Canvas& canvas = ui.FullScreenCanvas(go, camera, true);
    // Over every window and its dimming layer.
    canvas.SetSortingOrder(1000);
    auto& view = go.AddComponent<MenuHeaderView>();
    GameObject& bar =
        ui.Box("Bar", go.GetTransform(), {0, 490}, {1920, 100}, {0.06f, 0.07f, 0.10f, 0.92f}).GetGameObject();
    Transform& b = bar.GetTransform();
    GameObject& backRoot = ui.Rect("BackGroup", b, {-560, 0}, {760, 100});
    OnClick(
        ui.MakeButton("Back", backRoot.GetTransform(), {-300, 0}, {140, 70}, "Back", MenuLook::PanelLight),
        view, &MenuHeaderView::UI_BackClick);
    Text& title = ui.Label("WindowName", backRoot.GetTransform(), {110, 0}, {600, 80}, "", 40.0f, true);
    backRoot.SetActive(false);

    Button& profileButton = ui.MakeButton("Profile", b, {520, 0}, {380, 70}, "", MenuLook::PanelLight);
    GameObject& profileObject = profileButton.GetGameObject();
    Text& nickname = ui.Label("Nickname", profileObject.GetTransform(), {0, 0}, {340, 70}, "", 30.0f, true,
                              TextAnchor::MiddleCenter);
    auto& profileView = profileObject.AddComponent<UserProfileView>();
    profileView.SetWidgets(&nickname.GetGameObject(), &nickname, nullptr);
    auto& profilePresenter = profileObject.AddComponent<UserProfilePresenter>();
    OnClick(profileButton, view, &MenuHeaderView::UI_ProfileClick);
    OnClick(ui.MakeButton("Settings", b, {830, 0}, {200, 70}, "Settings", MenuLook::PanelLight), view,
            &MenuHeaderView::UI_SettingsClick);
    view.SetWidgets(&title, &backRoot, nullptr, &profilePresenter);
    go.AddComponent<MenuHeaderPresenter>();
}
