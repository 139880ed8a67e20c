/*
 * Builds a demonstration scene on a 1920 by 1080 canvas, with labels and pages that show what the
 * controls do. The builder creates each control, gives it a starting value, and subscribes a small
 * handler that tests its Ref handles before using them. Starting values are set without a notice,
 * so the texts beside the controls are written by hand to match. The long list draws on a row
 * source that makes cells and refills them, while the dialog goes through a window manager with a
 * dimming canvas of its own.
 */
#include "content/scenes/UiGallery.h"

#include "content/ui/MenuWidgets.h"
#include "game/core/tween/TweenScale.h"
#include "game/core/ui/WindowManager.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

#include <memory>
#include <string>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{

constexpr const char* BodyFontPath = "fonts/DejaVuSans.ttf";
const Color Background{0.11f, 0.13f, 0.17f, 1.0f};
const Color Panel{0.18f, 0.21f, 0.27f, 1.0f};
const Color Accent{0.95f, 0.55f, 0.12f, 1.0f};
const Color Ink{0.93f, 0.94f, 0.96f, 1.0f};
const Color Muted{0.62f, 0.66f, 0.74f, 1.0f};
// One height serves the cell, its label, the list's row height and the scroll sensitivity, so they
// stay in step when it changes.
constexpr float RowHeight = 56.0f;
// The title above the list spells this number out in its own text, so a change here needs one
// there too.
constexpr int RowCount = 10000;

// The gallery's toggles: the content builders' switch on a dark face, set on or off without a notice.
Toggle& MakeToggle(MenuWidgets& b, const std::string& name, Transform& parent, Vector2 at,
                   const std::string& caption, bool on, Vector2 size = {260, 60})
{
    Toggle& toggle = b.MakeToggle(name, parent, at, size, caption);
    toggle.TargetGraphic()->SetColor(Panel);
    // No handler hears of this starting state, so whatever mirrors the toggle, such as a label or
    // a page, has to be put in the matching state by the caller.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

// The 10 000 rows of the list: one text a cell, recycled as it scrolls.
class GalleryRows final : public IRecyclingListSource
{
public:
    // The scene is kept by reference for making cells later, so the source must not make cells
    // once the scene is gone. The font is looked up once and shared by the labels.
    explicit GalleryRows(Scene& scene) : _scene(scene), _font(Font::Find(BodyFontPath)) {}

    // The leading :: picks the constant; without it the name would mean this very method.
    int RowCount() const override { return ::RowCount; }
    // Creates the parts that stay the same for a cell's whole life and leaves the text and the
    // row's shade to BindCell. The label has to be the cell's first child, because BindCell
    // fetches it as child 0.
    GameObject& MakeCell(Transform& content) override
    {
        GameObject& cell = _scene.CreateGameObject("Row");
        cell.GetTransform().SetParent(&content, false);
        cell.AddComponent<RectTransform>(Vector2{560, RowHeight});
        cell.AddComponent<Image>().SetColor(Panel);
        GameObject& labelObject = _scene.CreateGameObject("RowLabel");
        labelObject.GetTransform().SetParent(&cell.GetTransform(), false);
        labelObject.AddComponent<RectTransform>(Vector2{520, RowHeight});
        Text& label = labelObject.AddComponent<Text>();
        label.SetFont(_font);
        label.SetFontSize(28.0f);
        label.SetColor(Ink);
        label.SetAlignment(TextAnchor::MiddleLeft);
        label.SetRaycastTarget(false);
        return cell;
    }
    void BindCell(GameObject& cell, int row) override
    {
        if (Text* label = cell.GetTransform().GetChild(0).GetGameObject().GetComponent<Text>())
        {
            // Rows count from 0 but read from 1: row 0 shows "Row 1" and row 9999 shows "Row
            // 10000". The buffer is a member so that its storage can be reused from one bind to
            // the next.
            _buffer = "Row ";
            _buffer += std::to_string(row + 1);
            label->SetText(_buffer);
        }
        // Both shades are set on each bind because a recycled cell still wears its last row's
        // colour: one that moves from row 3 to row 12 must go from the dark shade back to Panel.
        if (Image* face = cell.GetComponent<Image>())
            face->SetColor(row % 2 == 0 ? Panel : Color{0.15f, 0.18f, 0.23f, 1.0f});
    }

private:
    Scene& _scene;
    std::shared_ptr<Font> _font;
    std::string _buffer;
};

// The local references end with this call while the handlers run later, so the handlers capture
// Ref handles or shared values and never the locals themselves.
void BuildGallery(Scene& scene)
{
    MenuWidgets b(scene);

    GameObject& eye = scene.CreateGameObject("GalleryCamera");
    // The gallery, the dimming layer and the dialog window all draw through this camera, so it is
    // made before their canvases.
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Background);

    GameObject& canvasObject = scene.CreateGameObject("GalleryCanvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScreenSpace(camera);
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    Transform& root = canvasObject.GetTransform();

    b.Label("Title", root, {-540, 480}, {700, 80}, "Widget gallery", 48.0f, true);
    b.Label("Hint", root, {250, 480}, {1300, 60},
            "Every widget of the interface, for the people who make its screens.", 24.0f, false)
        .SetColor(Muted);

    // Left column: controls with a visible effect each.
    const float lx = -700.0f;
    Button& press = b.MakeButton("Press", root, {lx, 360}, {240, 70}, "Press");
    // Result texts sit 300 to the right of their control. A control 240 wide centred at -700 ends
    // at -580 and a text 300 wide centred at -400 starts at -550, which leaves a gap of 30.
    Text& pressed = b.Label("PressCount", root, {lx + 300, 360}, {300, 60}, "Pressed 0");
    // The count lives behind a shared pointer so that the lambda can raise it without being
    // mutable, and copies of the handler go on with the same number.
    press.onClick.Subscribe(
        [count = std::make_shared<int>(0), label = Ref<Text>(&pressed)]
        {
            ++*count;
            if (label)
                label->SetText("Pressed " + std::to_string(*count));
        });

    Toggle& sound = MakeToggle(b, "Sound", root, {lx, 250}, "Sound", true, {240, 60});
    // Written to agree with the toggle's starting state, since the handler below first runs on a
    // change.
    Text& soundState = b.Label("SoundState", root, {lx + 300, 250}, {300, 60}, "Sound: on");
    sound.onValueChanged.Subscribe(
        [label = Ref<Text>(&soundState)](bool on)
        {
            if (label)
                label->SetText(on ? "Sound: on" : "Sound: off");
        });

    GameObject& nameObject = b.Rect("Name", root, {lx + 60, 140}, {360, 60});
    Image& nameFace = nameObject.AddComponent<Image>();
    nameFace.SetColor(Panel);
    InputField& name = nameObject.AddComponent<InputField>();
    name.SetTargetGraphic(&nameFace);
    name.SetCharacterLimit(24);
    // Typed text longer than the field is clipped by it.
    nameObject.AddComponent<RectMask>();
    // The text and the placeholder are children of the field, so that its mask clips them along
    // with anything typed.
    name.SetTextComponent(&b.Label("NameText", nameObject.GetTransform(), {0, 0}, {340, 60}, "", 28.0f));
    Text& placeholder =
        b.Label("NamePlaceholder", nameObject.GetTransform(), {0, 0}, {220, 60}, "Your name", 28.0f);
    placeholder.SetColor(Muted);
    name.SetPlaceholder(&placeholder);
    // This is also what the handler writes for an empty name, so clearing the field brings back
    // the starting text.
    Text& greeting = b.Label("Greeting", root, {lx + 480, 140}, {460, 60}, "Hello, ");
    name.onValueChanged.Subscribe(
        [label = Ref<Text>(&greeting)](const std::string& text)
        {
            if (label)
                label->SetText("Hello, " + text);
        });

    // Tabs: an exclusive pair of toggles, each showing its own page.
    ToggleGroup& tabs = b.Rect("Tabs", root, {lx + 150, 20}, {540, 70}).AddComponent<ToggleGroup>();
    // Both pages take the same place and size, so just one of them may be active at a time.
    GameObject& pageA = b.Box("PageA", root, {lx + 150, -80}, {540, 110}, Panel).GetGameObject();
    b.Label("ContentA", pageA.GetTransform(), {0, 0}, {500, 100}, "Content A", 32.0f, true,
            TextAnchor::MiddleCenter);
    GameObject& pageB = b.Box("PageB", root, {lx + 150, -80}, {540, 110}, Panel).GetGameObject();
    b.Label("ContentB", pageB.GetTransform(), {0, 0}, {500, 100}, "Content B", 32.0f, true,
            TextAnchor::MiddleCenter);
    // Tab B starts off without a notice, so its page has to be hidden by hand.
    pageB.SetActive(false);
    Toggle& tabA = MakeToggle(b, "TabA", tabs.GetTransform(), {-135, 0}, "Tab A", true);
    Toggle& tabB = MakeToggle(b, "TabB", tabs.GetTransform(), {135, 0}, "Tab B", false);
    // The toggles join the group with one on and one off, which already suits an exclusive pair.
    // The page handlers are subscribed afterwards and so hear only later changes.
    tabA.SetGroup(&tabs);
    tabB.SetGroup(&tabs);
    // Each handler switches only its own page. Changing tabs therefore relies on both toggles
    // reporting: the one that goes on shows its page, and the one the group turns off hides the
    // other.
    tabA.onValueChanged.Subscribe(
        [page = Ref<GameObject>(&pageA)](bool on)
        {
            if (page)
                page->SetActive(on);
        });
    tabB.onValueChanged.Subscribe(
        [page = Ref<GameObject>(&pageB)](bool on)
        {
            if (page)
                page->SetActive(on);
        });

    // A slider with its value shown.
    GameObject& sliderObject = b.Rect("Volume", root, {lx, -220}, {240, 40});
    Image& track = sliderObject.AddComponent<Image>();
    track.SetColor(Panel);
    Slider& slider = sliderObject.AddComponent<Slider>();
    Image& fill = b.Box("Fill", sliderObject.GetTransform(), {0, 0}, {240, 40}, Accent);
    // The fill lies over the track and would otherwise take the pointer hits meant for the slider
    // beneath it.
    fill.SetRaycastTarget(false);
    Image& handle = b.Box("Handle", sliderObject.GetTransform(), {0, 0}, {24, 56}, Ink);
    slider.SetTargetGraphic(&handle);
    slider.SetFillRect(fill.GetGameObject().GetComponent<RectTransform>());
    slider.SetHandleRect(handle.GetGameObject().GetComponent<RectTransform>());
    slider.SetRange(0.0f, 100.0f);
    // With whole steps the cast to int in the handler loses nothing; with fractions, 49.9 would be
    // shown as 49.
    slider.SetWholeNumbers(true);
    Text& volume = b.Label("VolumeValue", root, {lx + 300, -220}, {300, 60}, "Volume: 50");
    slider.onValueChanged.Subscribe(
        [label = Ref<Text>(&volume)](float v)
        {
            if (label)
                label->SetText("Volume: " + std::to_string(static_cast<int>(v)));
        });
    // Set after the range, so that 50 lies within 0 to 100, and without a notice, as the label
    // already reads 50.
    slider.SetValueWithoutNotify(50.0f);

    // A dropdown with its choice shown.
    GameObject& dropObject = b.Rect("Quality", root, {lx, -330}, {240, 56});
    Image& dropFace = dropObject.AddComponent<Image>();
    dropFace.SetColor(Panel);
    Dropdown& dropdown = dropObject.AddComponent<Dropdown>();
    dropdown.SetTargetGraphic(&dropFace);
    dropdown.SetCaptionText(
        &b.Label("QualityCaption", dropObject.GetTransform(), {0, 0}, {210, 56}, "", 28.0f));
    dropdown.SetListColors(Panel, Color{0.22f, 0.26f, 0.33f, 1.0f});
    dropdown.SetOptions({"Low", "Medium", "High", "Ultra"});
    // The value is an index into the options, so they are set first; 1 selects "Medium", which the
    // text beside it already names.
    dropdown.SetValueWithoutNotify(1);
    Text& quality = b.Label("QualityValue", root, {lx + 300, -330}, {300, 60}, "Quality: Medium");
    // The handler gets an index and looks the name up in the dropdown's current options, so a
    // changed list of options needs no change here. That is why it needs a handle to the dropdown
    // as well as to the label.
    dropdown.onValueChanged.Subscribe(
        [label = Ref<Text>(&quality), drop = Ref<Dropdown>(&dropdown)](int v)
        {
            if (label && drop)
                label->SetText("Quality: " + drop->Options()[static_cast<size_t>(v)]);
        });

    // Right column: the long list, a radial fill, a pulse and a window.
    const float rx = 420.0f;
    b.Label("RowsTitle", root, {rx, 390}, {560, 50}, "10 000 rows, recycled", 26.0f, false).SetColor(Muted);
    GameObject& rowsObject = b.Rect("Rows", root, {rx, 120}, {580, 480});
    rowsObject.AddComponent<Image>().SetColor({0.08f, 0.09f, 0.12f, 1.0f});
    rowsObject.AddComponent<RectMask>();
    ScrollRect& scroll = rowsObject.AddComponent<ScrollRect>();
    GameObject& content = b.Rect("RowsContent", rowsObject.GetTransform(), {0, 0}, {0, 0});
    RectTransform& contentRect = *content.GetComponent<RectTransform>();
    // The content is tied to the viewport's top edge and stretched across its width. With the
    // pivot on its own top edge, extra height grows downwards and position 0 shows the first row.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    scroll.SetScrollSensitivity(RowHeight);
    RecyclingList& list = rowsObject.AddComponent<RecyclingList>();
    // Row and spacing together make a step of 60, so the viewport's height of 480 spans eight
    // steps, against about 600 000 for the full 10 000 rows. That difference is what recycling
    // saves in cells.
    list.SetRowHeight(RowHeight);
    list.SetSpacing(4.0f);
    list.SetSource(std::make_shared<GalleryRows>(scene));

    // The back has the same place and size as the gauge and is made first, so it shows through
    // where the gauge is not filled. At 0.25 the accent covers 90 of 360 degrees.
    Image& gaugeBack = b.Box("GaugeBack", root, {rx - 180, -240}, {180, 180}, Panel);
    gaugeBack.SetRaycastTarget(false);
    Image& gauge = b.Box("Gauge", root, {rx - 180, -240}, {180, 180}, Accent);
    gauge.SetType(Image::Type::Filled);
    gauge.SetFillMethod(Image::FillMethod::Radial360);
    gauge.SetFillAmount(0.25f);
    gauge.SetRaycastTarget(false);
    b.Label("GaugeLabel", root, {rx - 180, -370}, {260, 50}, "Radial fill 25 %", 24.0f, false,
            TextAnchor::MiddleCenter);

    Image& pulse = b.Box("Pulse", root, {rx + 120, -240}, {120, 120}, Accent);
    pulse.SetRaycastTarget(false);
    auto& tween = pulse.GetGameObject().AddComponent<Hollowpine::Core::Tween2::TweenScale>();
    tween.SetTarget(&pulse);
    tween.SetFrom({0.8f, 0.8f, 1.0f});
    tween.SetTo({1.15f, 1.15f, 1.0f});
    // The curve climbs from 0 to 1 with flat tangents at both ends, so the pulse slows down at
    // each turn instead of bouncing sharply. Ping-pong wrapping reads time 1.5 as 0.5, which leads
    // back down the same path; halfway, the scale between 0.8 and 1.15 is 0.975.
    AnimationCurve pingPong({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    pingPong.SetPostWrapMode(WrapMode::PingPong);
    tween.SetCurve(pingPong);
    tween.SetDuration(1.6f);
    tween.SetLoopCount(0);
    // Keeps the pulse moving even when the game's time scale is 0.
    tween.SetIgnoreTimeScale(true);
    tween.SetPlayOnStart(true);
    b.Label("PulseLabel", root, {rx + 120, -370}, {260, 50}, "Tween pulse", 24.0f, false,
            TextAnchor::MiddleCenter);

    Button& open = b.MakeButton("OpenWindow", root, {rx + 380, -240}, {260, 70}, "Open window");

    // The window manager holds one cancelable dialog: Close, the dimming layer or Escape closes it.
    GameObject& managerObject = b.Rect("WindowManager", root, {0, 0}, {1920, 1080});
    auto& manager = managerObject.AddComponent<Hollowpine::Core::UI::WindowManager>();
    // The dimming layer under an open window; a click on it closes a cancelable window.
    GameObject& dimObject = b.Rect("CloseLayer", managerObject.GetTransform(), {0, 0}, {1920, 1080});
    Canvas& dimCanvas = dimObject.AddComponent<Canvas>();
    dimCanvas.SetOverrideSorting(true);
    dimCanvas.SetScreenSpace(camera);
    dimCanvas.SetReferenceResolution({1920.0f, 1080.0f});
    Image& dim = dimObject.AddComponent<Image>();
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    Button& dimButton = dimObject.AddComponent<Button>();
    dimButton.SetTransition(Transition::None);
    // Only for pointers: keys and pads move between the windows' controls, never onto the layer.
    dimButton.SetNavigation({.mode = Navigation::Mode::None});
    // The layer doesn't know which window lies above it, so it passes the click to the manager and
    // leaves the choice there.
    dimButton.onClick.Subscribe(
        [manager = Ref<Hollowpine::Core::UI::WindowManager>(&manager)]
        {
            if (manager)
                manager->UI_CloseLayerClicked();
        });
    // Starts disabled, or the gallery would open already darkened by the layer's 0.55 black. The
    // manager is handed the canvas itself, so the layer's object stays active.
    dimCanvas.SetEnabled(false);
    manager.SetCloseLayer(&dimCanvas, nullptr);
    GameObject& windowObject = b.Rect("DialogWindow", managerObject.GetTransform(), {0, 0}, {1920, 1080});
    Canvas& windowCanvas = windowObject.AddComponent<Canvas>();
    windowCanvas.SetOverrideSorting(true);
    // A canvas that sorts itself draws itself, so it lies over the camera like the gallery's own.
    windowCanvas.SetScreenSpace(camera);
    windowCanvas.SetReferenceResolution({1920.0f, 1080.0f});
    auto& window = windowObject.AddComponent<Hollowpine::Core::UI::WindowView>();
    // Without this, a click on the dimming layer or Escape would not shut the dialog, and the hint
    // text below would be wrong.
    window.SetCancelable(true);
    GameObject& dialog =
        b.Box("Dialog", windowObject.GetTransform(), {0, 0}, {720, 400}, Panel).GetGameObject();
    b.Label("DialogText", dialog.GetTransform(), {0, 80}, {640, 100}, "Dialog", 44.0f, true,
            TextAnchor::MiddleCenter);
    b.Label("DialogHint", dialog.GetTransform(), {0, 10}, {640, 60}, "Escape or Close shuts it.", 24.0f,
            false, TextAnchor::MiddleCenter)
        .SetColor(Muted);
    Button& close = b.MakeButton("Close", dialog.GetTransform(), {0, -110}, {240, 70}, "Close");
    dialog.SetActive(false);
    // Opening goes through the manager, which has the dimming layer, and not straight to the
    // window. Both handles are tested because the call needs both objects.
    open.onClick.Subscribe(
        [manager = Ref<Hollowpine::Core::UI::WindowManager>(&manager),
         window = Ref<Hollowpine::Core::UI::WindowView>(&window)]
        {
            if (manager && window)
                manager->OpenWindow(*window);
        });
    // The button asks the window itself to close, so it needs no handle to the manager.
    close.onClick.Subscribe(
        [window = Ref<Hollowpine::Core::UI::WindowView>(&window)]
        {
            if (window)
                window->Close();
        });
}

} // namespace

void RegisterUiGalleryScene()
{
    // Hands over the function without calling it, so registering creates no widgets; they are made
    // when the builder is run with a scene.
    SceneManager::Register(UiGallerySceneName, BuildGallery);
}
