/*
 * Builds the menu's window objects and its header bar in code: rectangles, labels and buttons come
 * from MenuWidgets, and each view is wired to its buttons or handed pointers to its widgets. A
 * window starts as a full-size object under the window manager, gets a view, then its content,
 * then a presenter on the same object. Its content is switched off at the end of building while
 * the window object itself is left on. The main menu and the quit question are also registered
 * with the manager in special roles. The header hangs under the parent it is given instead of the
 * manager, and sorts on its own canvas. Positions are centre offsets on a 1920 by 1080 layout with
 * y pointing up.
 */
#include "content/scenes/MenuWindows.h"

#include "content/scenes/MenuGarage.h"
#include "content/ui/AvatarBackgrounds.h"
#include "content/ui/AvatarFonts.h"
#include "content/ui/ControlsWindowBuilder.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/OptionsWindowTemplate.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/AvatarCustomizationWindowPresenter.h"
#include "game/menus/AvatarCustomizationWindowView.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/AvatarTextSizeSetter.h"
#include "game/menus/AvatarView.h"
#include "game/menus/CloseAppPresenter.h"
#include "game/menus/MainMenuWindowPresenter.h"
#include "game/menus/MainMenuWindowView.h"
#include "game/menus/MenuHeaderPresenter.h"
#include "game/menus/MenuHeaderView.h"
#include "game/menus/ProductListController.h"
#include "game/menus/UserProfileName.h"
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

using namespace Runtime;
using namespace Runtime::UI;
using Hollowpine::Core::UI::WindowManager;

namespace
{

// Calls the view's handler while the view lives.
template <class V> void OnClick(Button& button, V& view, void (V::*handler)())
{
    // The lambda outlives this call, so it copies a Ref and the member pointer instead of
    // capturing the reference parameters. V is deduced from both the view and the handler, so a
    // handler inherited from a base class would not compile here without naming V explicitly.
    button.onClick.Subscribe(
        [view = Ref<V>(&view), handler]
        {
            // Tested at each click, since the button may outlast the view.
            if (view)
                ((*view).*handler)();
        });
}

// Callers keep the returned object for two uses: as the parent of the window's content, and as the
// part they switch off once it is filled.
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
    // The welcome, quit and avatar windows leave this setting alone; the main menu has no panel
    // and lays its content over the whole screen.
    view.SetShowClosingLayer(false);
    GameObject& content = ui.Rect("Content", go.GetTransform(), {0, 0}, {1920, 1080});
    ui.Label("Logo", content.GetTransform(), {0, 250}, {1200, 160}, "MONTARO", 120.0f, true,
             TextAnchor::MiddleCenter)
        .SetColor(MenuLook::Accent);
    // Shared by the four buttons of a two by two grid. Centres 560 apart leave a gap of 40 between
    // columns, and rows 180 apart leave 30, so a change of size needs new positions too.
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
    // Returned because the scene builder still has to give this presenter the function that loads
    // the race scene.
    return go.AddComponent<MainMenuWindowPresenter>();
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
    Text& text = ui.Label("WelcomeText", p, {0, 30}, {820, 120},
                          "Paint a car in the garage, race the ghosts of other drivers and join tournaments.",
                          28.0f, false, TextAnchor::MiddleCenter);
    text.SetColor(MenuLook::Muted);
    // The sentence has 81 characters, which on one line would leave about 10 units each in a width
    // of 820, too few at size 28.
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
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
    // The manager is told which view is its exit window, as it is told its default window in
    // BuildMainMenu.
    manager.SetExitWindow(&view);
    go.AddComponent<CloseAppPresenter>();
}

// The avatar window: the badge preview with its two digits and their arrows on the left, the name
// field and save under it, the three pickers on the right.
void BuildAvatar(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "AvatarCustomizationWindow");
    auto& view = go.AddComponent<AvatarCustomizationWindowView>();
    view.SetCancelable(true);
    GameObject& panel = Panel(ui, go, {1560, 840});
    Transform& p = panel.GetTransform();
    ui.Label("AvatarTitle", p, {0, 370}, {1400, 70}, "Your avatar", 44.0f, true, TextAnchor::MiddleCenter);
    AvatarCustomizationWindowView::Widgets widgets;

    // The badge, drawn as the number plates are.
    GameObject& badge = ui.Rect("AvatarPreview", p, {-520, 170}, {260, 260});
    Image& background = ui.Box("Background", badge.GetTransform(), {0, 0}, {260, 260}, {1, 1, 1, 1});
    // Gives the badge a sprite from the start, before any background has been chosen.
    background.SetSprite(AvatarBackgroundCatalog()->MissingObject());
    background.SetRaycastTarget(false);
    Text& number = ui.Label("Number", badge.GetTransform(), {0, 0}, {240, 240}, "", 120.0f, true,
                            TextAnchor::MiddleCenter);
    number.SetRaycastTarget(false);
    auto& sizeSetter = number.GetGameObject().AddComponent<AvatarTextSizeSetter>();
    badge.AddComponent<AvatarView>().SetWidgets(&number, &background, &sizeSetter);
    auto& preview = badge.AddComponent<AvatarPresenter>();
    preview.SetCatalogues(AvatarBackgroundCatalog(), AvatarFontPresetsAsset());
    // The window's view reaches the badge through this presenter; the number and background stay
    // with the badge's own AvatarView.
    widgets.Preview = &preview;

    // Each digit between its arrows: tens on the left, units on the right.
    const auto digitColumn = [&](const char* name, float x, int index) -> Text&
    {
        for (const int delta : {1, -1})
        {
            const std::string buttonName = std::string(name) + (delta > 0 ? "Up" : "Down");
            Button& button = ui.MakeButton(buttonName, p, {x, delta > 0 ? -30.0f : -190.0f}, {100, 60},
                                           delta > 0 ? "+" : "-", MenuLook::PanelLight);
            // These buttons are not wired with OnClick. The view receives each one with the digit
            // it changes and the step, so the tens "+" is stored as index 1, delta 1 and the units
            // "-" as index 0, delta -1.
            widgets.DigitButtons.push_back({&button, index, delta});
        }
        return ui.Label(std::string(name) + "Digit", p, {x, -110}, {100, 90}, "", 60.0f, true,
                        TextAnchor::MiddleCenter);
    };
    // Digits count from the right: index 1, the second digit, is the tens, although it stands on
    // the left and is built first.
    widgets.SecondDigit = &digitColumn("Tens", -580, 1);
    widgets.FirstDigit = &digitColumn("Units", -460, 0);

    GameObject& nameObject = ui.Rect("UserName", p, {-520, -270}, {440, 70});
    Image& nameFace = nameObject.AddComponent<Image>();
    nameFace.SetColor(MenuLook::PanelLight);
    InputField& name = nameObject.AddComponent<InputField>();
    name.SetTargetGraphic(&nameFace);
    // The limit comes from UserProfileName, so the field keeps no separate number that could drift
    // from it.
    name.SetCharacterLimit(static_cast<int>(UserProfileName::MaxCodePoints));
    // Clips the text to the 440 wide field, so a long name does not run over its neighbours. The
    // text area is 410 wide, which leaves 15 on either side.
    nameObject.AddComponent<RectMask>();
    name.SetTextComponent(&ui.Label("UserNameText", nameObject.GetTransform(), {0, 0}, {410, 70}, "", 30.0f));
    Text& placeholder =
        ui.Label("UserNamePlaceholder", nameObject.GetTransform(), {0, 0}, {410, 70}, "Your name");
    placeholder.SetColor(MenuLook::Muted);
    name.SetPlaceholder(&placeholder);
    widgets.UserName = &name;
    widgets.Save = &ui.MakeButton("SaveAvatar", p, {-520, -360}, {240, 70}, "Save");

    // The pickers.
    const auto picker = [&](const char* name, const char* caption, float y, float height, Vector2 cell,
                            int columns) -> ProductListController&
    {
        ui.Label(std::string(name) + "Label", p, {230, y}, {900, 50}, caption, 30.0f, true);
        // Caption and list share the left edge -220 (230 - 450 and 250 - 470). The list's top lies
        // 35 below the caption's centre, so its own centre is a further half height down:
        // Backgrounds, with y 320 and height 220, is centred at 175 and spans 285 to 65, just
        // above the next caption's top at 165.
        GameObject& host = ui.Rect(name, p, {250, y - 35.0f - height * 0.5f}, {940, height});
        return MakeProductList(ui, host, {0, 0}, {940, height}, cell, columns);
    };
    widgets.Backgrounds = &picker("Backgrounds", "Background", 320, 220, {92, 92}, 9);
    widgets.Fonts = &picker("Fonts", "Number font", 140, 80, {170, 70}, 5);
    widgets.FontColors = &picker("FontColors", "Number colour", 10, 160, {60, 60}, 12);

    Text& notice =
        ui.Label("AvatarNotice", p, {230, -330}, {940, 90}, "", 28.0f, false, TextAnchor::MiddleCenter);
    notice.SetColor(MenuLook::Accent);
    notice.GetGameObject().SetActive(false);
    widgets.Notice = &notice;
    // Handed over once every pointer above is filled in; a widget added later must be set before
    // this call.
    view.SetWidgets(widgets);
    panel.SetActive(false);
    // The same catalogue the badge preview was given, so picker and preview draw on one set of
    // backgrounds.
    go.AddComponent<AvatarCustomizationWindowPresenter>().SetBackgroundCatalog(AvatarBackgroundCatalog());
}

} // namespace

// Callers add the view, content and presenter to the returned object themselves.
GameObject& MakeWindowObject(MenuWidgets& ui, WindowManager& manager, Camera& camera, const char* name)
{
    GameObject& go = ui.Rect(name, manager.GetTransform(), {0, 0}, {1920, 1080});
    ui.FullScreenCanvas(go, camera, true);
    return go;
}

MenuWindows BuildMenuWindows(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    // The struct carries a plain pointer; the presenter itself belongs to its window object in the
    // scene.
    MenuWindows windows;
    windows.MainMenu = &BuildMainMenu(ui, manager, camera);
    OptionsWindowTemplate(ui, manager.GetTransform(), &camera, true);
    BuildWelcome(ui, manager, camera);
    BuildCloseApp(ui, manager, camera);
    BuildAvatar(ui, manager, camera);
    BuildControlsWindow(ui, manager, &camera);
    BuildLayoutEditorWindow(ui, manager, camera);
    return windows;
}

MenuHeaderPresenter& BuildMenuHeader(MenuWidgets& ui, Transform& parent, Camera* camera)
{
    GameObject& go = ui.Rect("MenuHeader", parent, {0, 0}, {1920, 1080});
    // The camera may be null, in which case the header gets a bare canvas. The sorting and
    // reference resolution below are set for both cases.
    Canvas& canvas = camera ? ui.FullScreenCanvas(go, *camera, true) : go.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    // Over every window and its dimming layer.
    canvas.SetSortingOrder(1000);
    auto& view = go.AddComponent<MenuHeaderView>();
    // Centred at 490 with height 100, the bar spans 440 to 540 and so touches the top edge of the
    // layout.
    GameObject& bar =
        ui.Box("Bar", go.GetTransform(), {0, 490}, {1920, 100}, {0.06f, 0.07f, 0.10f, 0.92f}).GetGameObject();
    Transform& b = bar.GetTransform();
    // Groups the back button and the window title, so one switch shows or hides both.
    GameObject& backRoot = ui.Rect("BackGroup", b, {-560, 0}, {760, 100});
    OnClick(
        ui.MakeButton("Back", backRoot.GetTransform(), {-300, 0}, {140, 70}, "Back", MenuLook::PanelLight),
        view, &MenuHeaderView::UI_BackClick);
    Text& title = ui.Label("WindowName", backRoot.GetTransform(), {110, 0}, {600, 80}, "", 40.0f, true);
    backRoot.SetActive(false);

    // The caption is empty because the nickname label, filled through UserProfileView, takes its
    // place.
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
    // The view gets the group as well as the title, and the profile presenter built on the button
    // above, so this has to follow their creation.
    view.SetWidgets(&title, &backRoot, nullptr, &profilePresenter);
    // Placed under the header object, so it belongs to the canvas that sorts above the windows.
    BuildControllerNotice(ui, go.GetTransform());
    return go.AddComponent<MenuHeaderPresenter>();
}
