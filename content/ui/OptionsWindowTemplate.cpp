/*
 * Builds the options window as one root object that carries the canvas, the view, the setting
 * toggles and the presenter, with the visible widgets under a single panel child. The widgets that
 * the view handles itself are gathered in one struct and handed over in one call. The other three
 * switches each get a SettingToggle bound to a module of the settings controller. The panel is
 * switched off once it is filled, so the caller receives a finished window that is still hidden.
 */
#include "content/ui/OptionsWindowTemplate.h"

#include "content/ui/MenuWidgets.h"
#include "game/controls/ControlsWindowView.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/OptionsWindowPresenter.h"
#include "game/menus/OptionsWindowView.h"
#include "game/menus/SettingToggle.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"

using namespace Runtime;
using namespace Runtime::UI;

OptionsWindowView& OptionsWindowTemplate(MenuWidgets& ui, Transform& manager, Camera* camera, bool controls)
{
    GameObject& go = ui.Rect("OptionsWindow", manager, {0, 0}, {1920, 1080});
    if (camera)
        ui.FullScreenCanvas(go, *camera, true);
    else
    {
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetReferenceResolution({1920.0f, 1080.0f});
    }
    auto& view = go.AddComponent<OptionsWindowView>();
    view.SetCancelable(true);
    GameObject& panel =
        ui.Box("Panel", go.GetTransform(), {0, 0}, {900, 860}, MenuLook::Panel).GetGameObject();
    Transform& p = panel.GetTransform();
    ui.Label("OptionsTitle", p, {0, 350}, {800, 70}, "Options", 44.0f, true, TextAnchor::MiddleCenter);
    // Left edge of the captions. Adding half their width of 260 gives the centre: -380 + 130 =
    // -250, so a caption spans -380 to -120.
    const float lx = -380.0f;
    ui.Label("MusicLabel", p, {lx + 130, 270}, {260, 60}, "Music", 30.0f);
    ui.Label("SoundLabel", p, {lx + 130, 200}, {260, 60}, "Sound", 30.0f);
    OptionsWindowView::Widgets widgets;
    widgets.Music = &ui.MakeSlider("MusicVolume", p, {150, 270}, {440, 36});
    widgets.Sounds = &ui.MakeSlider("SoundVolume", p, {150, 200}, {440, 36});
    widgets.Ghosts = &ui.MakeSwitch("Ghosts", p, {-190, 120}, {360, 64}, "Ghosts");
    widgets.FPS = &ui.MakeSwitch("PowerSave", p, {190, 120}, {360, 64}, "Power save");
    widgets.Haptic = &ui.MakeSwitch("Haptics", p, {-190, 40}, {360, 64}, "Haptics");
    ui.Label("GraphicsLabel", p, {lx + 130, -210}, {260, 60}, "Graphics", 30.0f);
    widgets.Graphics = &ui.MakeDropdown("Graphics", p, {150, -210}, {440, 64});
    view.SetWidgets(widgets);
    // The lambda only picks a module from a controller handed to it, so no SettingsController is
    // needed while the window is built.
    go.AddComponent<SettingToggle>().Bind(
        ui.MakeSwitch("PersonalBestGhost", p, {190, 40}, {360, 64}, "PB ghost"),
        [](SettingsController& s) -> BoolSettingsModule& { return s.ShowPersonalBestGhost; });
    go.AddComponent<SettingToggle>().Bind(
        ui.MakeSwitch("NitroBottles", p, {0, -40}, {740, 64}, "Nitro as bottles by the car"),
        [](SettingsController& s) -> BoolSettingsModule& { return s.NitroBottles; });
    go.AddComponent<SettingToggle>().Bind(
        ui.MakeSwitch("ColourBlindPalette", p, {0, -120}, {740, 64}, "Colour-blind palette"),
        [](SettingsController& s) -> BoolSettingsModule& { return s.ColourBlindPalette; });
    // Alone, the button is centred. With the controls button beside it, the two sit at -190 and
    // 190, and their width of 360 leaves a gap of 20.
    Button& layout = ui.MakeButton("InputLayout", p, {controls ? -190.0f : 0.0f, -320}, {360, 80},
                                   "Control layout", MenuLook::PanelLight);
    layout.onClick.Subscribe(
        [view = Ref<OptionsWindowView>(&view)]
        {
            if (view)
                view->UI_InputLayoutClick();
        });
    if (controls)
        ui.MakeButton("Controls", p, {190, -320}, {360, 80}, "Controls", MenuLook::PanelLight)
            .onClick.Subscribe(
                []
                {
                    // The manager is looked up at the click, not while building; without one the
                    // click does nothing.
                    if (Hollowpine::Core::UI::WindowManager* windows =
                            Hollowpine::Core::UI::WindowManager::Instance())
                        windows->OpenWindow<ControlsWindowView>();
                });
    // Only the panel is hidden. The root stays active with its view, toggles and presenter.
    panel.SetActive(false);
    go.AddComponent<OptionsWindowPresenter>();
    return view;
}
