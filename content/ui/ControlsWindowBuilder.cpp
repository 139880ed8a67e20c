/*
 * Builds the key binding window, the on-screen layout editor and the controller notice out of menu
 * widgets. Both windows follow the same order: create the root and its view, fill a panel with
 * widgets, hand their pointers to the view, hide the panel, and add the presenter last. That way
 * the presenter joins a view that already has its widgets.
 */
#include "content/ui/ControlsWindowBuilder.h"

#include "content/scenes/MenuWindows.h"
#include "content/ui/ControlLayouts.h"
#include "content/ui/MenuWidgets.h"
#include "game/controls/BindingCapture.h"
#include "game/controls/ControllerNotice.h"
#include "game/controls/ControlsWindowPresenter.h"
#include "game/controls/ControlsWindowView.h"
#include "game/controls/EditableOnScreenLayout.h"
#include "game/controls/LayoutEditorWindowPresenter.h"
#include "game/controls/LayoutEditorWindowView.h"
#include "game/core/ui/WindowManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"

#include <string>

using namespace Runtime;
using namespace Runtime::UI;
using Hollowpine::Core::UI::WindowManager;

namespace
{
constexpr float RowTop = 240.0f;
constexpr float RowStep = 84.0f;
constexpr float ActionX = -440.0f;
// One column per control slot, in the order of AllControlSlots; a new slot needs an entry here and
// in the headings. Columns lie 270 apart and cells are 250 wide, which leaves a gap of 20.
constexpr float SlotX[] = {-120.0f, 150.0f, 420.0f};
const Vector2 CellSize{250.0f, 70.0f};
} // namespace

// With a camera the window is made like the other menu windows; with null it becomes a plain
// rectangle under the manager with a canvas of its own. The layoutEditor flag only decides whether
// the button to the editor is offered.
void BuildControlsWindow(MenuWidgets& ui, WindowManager& manager, Camera* camera, bool layoutEditor)
{
    GameObject& go = camera ? MakeWindowObject(ui, manager, *camera, "ControlsWindow")
                            : ui.Rect("ControlsWindow", manager.GetTransform(), {0, 0}, {1920, 1080});
    if (!camera)
    {
        // The canvas sorts by its own order instead of its parent's, and its reference resolution
        // equals the root's size, so positions mean the same as in the menu version.
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetReferenceResolution({1920.0f, 1080.0f});
    }
    auto& view = go.AddComponent<ControlsWindowView>();
    view.SetCancelable(true);
    go.AddComponent<BindingCapture>();
    GameObject& panel =
        ui.Box("Panel", go.GetTransform(), {0, 0}, {1300, 900}, MenuLook::Panel).GetGameObject();
    Transform& p = panel.GetTransform();
    ui.Label("ControlsTitle", p, {0, 390}, {1200, 70}, "Controls", 44.0f, true, TextAnchor::MiddleCenter);
    const char* headings[] = {"Key", "Alt key", "Pad"};
    for (size_t s = 0; s < ControlSlotCount; ++s)
        ui.Label(std::string("Heading") + ControlSlotId(AllControlSlots[s]), p, {SlotX[s], RowTop + 76.0f},
                 CellSize, headings[s], 28.0f, true, TextAnchor::MiddleCenter)
            .SetColor(MenuLook::Muted);

    ControlsWindowView::Widgets widgets;
    for (size_t a = 0; a < ControlActionCount; ++a)
    {
        const ControlAction action = AllControlActions[a];
        // Rows go down from the top: action 2 lies at 240 - 2 * 84 = 72.
        const float y = RowTop - RowStep * static_cast<float>(a);
        ui.Label(std::string("Action") + ControlActionId(action), p, {ActionX, y}, {300, 70},
                 ControlActionTitle(action), 30.0f);
        for (size_t s = 0; s < ControlSlotCount; ++s)
        {
            // "Bind.Accelerate.Key": the name scripts tap.
            const std::string name =
                std::string("Bind.") + ControlActionId(action) + "." + ControlSlotId(AllControlSlots[s]);
            Button& button = ui.MakeButton(name, p, {SlotX[s], y}, CellSize, "", MenuLook::PanelLight);
            // The caption starts empty and is handed to the view with its button. MakeButton must
            // create the Text child even for an empty caption, as it is used at once.
            Text* caption = button.GetGameObject().GetComponentInChildren<Text>();
            caption->GetGameObject().SetName(name + ".Text");
            widgets.Bindings[a][s] = {&button, caption};
        }
    }
    // One row below the last action plus a small gap, with the buttons another 100 lower. Five
    // actions give -190 and -290. The panel ends at -450, so six actions still fit and a seventh
    // needs a taller panel or closer rows.
    const float vibrationY = RowTop - RowStep * static_cast<float>(ControlActionCount) - 10.0f;
    ui.Label("VibrationLabel", p, {ActionX, vibrationY}, {300, 70}, "Vibration", 30.0f);
    widgets.Vibration = &ui.MakeSlider("VibrationStrength", p, {150, vibrationY}, {520, 36});
    widgets.VibrationValue = &ui.Label("VibrationValue", p, {500, vibrationY}, {140, 70}, "", 30.0f);
    // Centred when alone, moved left when the edit button shares the row; at -240 and 240 the two
    // 440-wide buttons keep a gap of 40.
    widgets.Reset = &ui.MakeButton("ResetControls", p, {layoutEditor ? -240.0f : 0.0f, vibrationY - 100.0f},
                                   {440, 80}, "Reset to defaults", MenuLook::PanelLight);
    if (layoutEditor)
        ui.MakeButton("EditLayout", p, {240, vibrationY - 100.0f}, {440, 80}, "Edit on-screen layout",
                      MenuLook::PanelLight)
            .onClick.Subscribe(
                []
                {
                    // Looks the manager up at the moment of the click instead of capturing the
                    // reference, so a click without a manager does nothing.
                    if (WindowManager* windows = WindowManager::Instance())
                        windows->OpenWindow<LayoutEditorWindowView>();
                });
    view.SetWidgets(widgets);
    // Hides only the panel. The root stays active with its view, capture and presenter.
    panel.SetActive(false);
    go.AddComponent<ControlsWindowPresenter>();
}

// Shows the real layouts in editor mode over a dark backdrop, with the title, size slider and
// buttons placed above the middle, away from the keys in the lower corners.
void BuildLayoutEditorWindow(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "LayoutEditorWindow");
    auto& view = go.AddComponent<LayoutEditorWindowView>();
    view.SetCancelable(true);
    view.SetShowClosingLayer(false);
    GameObject& content = ui.Rect("Content", go.GetTransform(), {0, 0}, {1920, 1080});
    Transform& c = content.GetTransform();
    // The backdrop only dims the scene; it takes no pointer input.
    ui.Box("Backdrop", c, {0, 0}, {1920, 1080}, {0.05f, 0.06f, 0.09f, 0.92f}).SetRaycastTarget(false);
    LayoutEditorWindowView::Widgets widgets;
    // Keeps the order of BuildControlLayouts, so position 0 in the list is layout index 0.
    for (GameObject* layout : BuildControlLayouts(ui.GetScene(), c, ControlLayoutUse::Editor))
        widgets.Layouts.push_back(layout->GetComponent<EditableOnScreenLayout>());
    widgets.Title =
        &ui.Label("LayoutEditorTitle", c, {0, 420}, {1400, 70}, "", 40.0f, true, TextAnchor::MiddleCenter);
    ui.Label("SizeLabel", c, {-560, 320}, {200, 60}, "Size", 30.0f);
    widgets.Size = &ui.MakeSlider("ButtonSize", c, {-220, 320}, {480, 36});
    widgets.Next =
        &ui.MakeButton("NextLayout", c, {200, 320}, {300, 80}, "Next layout", MenuLook::PanelLight);
    widgets.Reset =
        &ui.MakeButton("ResetLayout", c, {530, 320}, {300, 80}, "Reset layout", MenuLook::PanelLight);
    ui.MakeButton("DoneLayout", c, {0, 200}, {300, 80}, "Done")
        .onClick.Subscribe(
            []
            {
                // Closes whichever window has the focus, so it counts on the editor being the
                // focused one when Done is pressed.
                if (WindowManager* windows = WindowManager::Instance())
                    windows->CloseFocusedWindow();
            });
    view.SetWidgets(widgets);
    content.SetActive(false);
    go.AddComponent<LayoutEditorWindowPresenter>();
}

// Not a managed window: a line of text under the given parent, left empty here, with a component
// that receives the label to write to.
void BuildControllerNotice(MenuWidgets& ui, Transform& parent)
{
    GameObject& go = ui.Rect("ControllerNotice", parent, {0, 0}, {1920, 1080});
    Text& label = ui.Label("ControllerNoticeText", go.GetTransform(), {0, 380}, {900, 70}, "", 34.0f, true,
                           TextAnchor::MiddleCenter);
    label.SetColor(MenuLook::Accent);
    go.AddComponent<ControllerNotice>().SetLabel(&label);
}
