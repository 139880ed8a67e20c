/*
 * Builds the menu's controls from a few primitives: a positioned rect, a coloured box and a label.
 * Each composite control puts a face image and its behaviour component on one object, then adds
 * child graphics and hands their pointers to the component. The builders share the scene and two
 * fonts held by the class. Listeners, values and options are left to the caller, who gets a
 * reference to the finished control.
 */
#include "content/ui/MenuWidgets.h"

#include "content/ui/AvatarFonts.h"
#include "game/core/tween/TweenColor.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/core/tween/TweenPosition.h"
#include "game/menus/components/Switch.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toggle.h"

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
constexpr const char* BodyFontPath = "fonts/DejaVuSans.ttf";
}

// Both fonts are looked up once here and shared by every label. The scene is held by reference and
// must outlive this object.
MenuWidgets::MenuWidgets(Scene& scene)
    : _scene(scene), _body(Font::Find(BodyFontPath)), _bold(Font::Find(LabelFontPath))
{
}

// `at` becomes the local position, so it is relative to the parent's origin. Unlike
// HudWidgets::Rect, this does not copy the parent's layer; a caller that needs another layer must
// set it.
GameObject& MenuWidgets::Rect(const std::string& name, Transform& parent, Vector2 at, Vector2 size)
{
    GameObject& go = _scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent, false);
    go.AddComponent<RectTransform>(size);
    go.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    return go;
}

Image& MenuWidgets::Box(const std::string& name, Transform& parent, Vector2 at, Vector2 size, Color color)
{
    Image& image = Rect(name, parent, at, size).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& MenuWidgets::Label(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                         const std::string& text, float fontSize, bool bold, TextAnchor anchor)
{
    Text& label = Rect(name, parent, at, size).AddComponent<Text>();
    label.SetFont(bold ? _bold : _body);
    label.SetFontSize(fontSize);
    label.SetAlignment(anchor);
    label.SetColor(MenuLook::Ink);
    // Captions lie over their control's face, so they must let presses through to it.
    label.SetRaycastTarget(false);
    label.SetText(text);
    return label;
}

// Keys and pads move a selection through the menus: the selected control is drawn clearly lighter,
// one under the pointer a little lighter (tints multiply the face's colour; channels stop at 1).
template <class T> T& Focusable(T& selectable)
{
    // Starts from the control's current colours, so the normal, pressed and disabled tints stay as
    // they were. Selected, a face channel of 0.22 is drawn at about 0.4.
    ColorBlock colors = selectable.Colors();
    colors.highlightedColor = {1.25f, 1.25f, 1.25f, 1.0f};
    colors.selectedColor = {1.8f, 1.8f, 1.8f, 1.0f};
    selectable.SetColors(colors);
    return selectable;
}

// The face is both the image that is pressed and the one that is tinted. The caption has the
// button's full size, so it is centred on it.
Button& MenuWidgets::MakeButton(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                                const std::string& caption, Color faceColor)
{
    GameObject& go = Rect(name, parent, at, size);
    Image& face = go.AddComponent<Image>();
    face.SetColor(faceColor);
    Button& button = Focusable(go.AddComponent<Button>());
    button.SetTargetGraphic(&face);
    Label("Caption", go.GetTransform(), {0, 0}, size, caption, 30.0f, true, TextAnchor::MiddleCenter);
    return button;
}

Toggle& MenuWidgets::MakeToggle(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                                const std::string& caption)
{
    GameObject& go = Rect(name, parent, at, size);
    Image& face = go.AddComponent<Image>();
    face.SetColor(MenuLook::PanelLight);
    Toggle& toggle = Focusable(go.AddComponent<Toggle>());
    toggle.SetTargetGraphic(&face);
    // For a width of 400 the mark is centred at -170 and ends at -156; the caption, 330 wide
    // around 30, starts at -135, clear of it.
    Image& mark = Box("Check", go.GetTransform(), {-size.x * 0.5f + 30.0f, 0}, {28, 28}, MenuLook::Accent);
    mark.SetRaycastTarget(false);
    toggle.SetCheckMark(&mark);
    Label("Caption", go.GetTransform(), {30.0f, 0}, {size.x - 70.0f, size.y}, caption, 28.0f, true);
    return toggle;
}

// The Button on the face gives focus and presses, while the Switch on the same object gets the
// player that runs the knob and track animations together.
Switch& MenuWidgets::MakeSwitch(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                                const std::string& caption)
{
    using namespace Hollowpine::Core::Tween2;
    GameObject& go = Rect(name, parent, at, size);
    Image& face = go.AddComponent<Image>();
    face.SetColor(MenuLook::PanelLight);
    Focusable(go.AddComponent<Button>()).SetTargetGraphic(&face);
    const Vector2 track{72, 36};
    // Leaves 20 units at the right edge: for a width of 400 the track is centred at 144 and covers
    // 108 to 180. The caption, 260 wide around -30, ends at 100, before the track.
    const float trackX = size.x * 0.5f - track.x * 0.5f - 20.0f;
    Image& trackImage = Box("Track", go.GetTransform(), {trackX, 0}, track, MenuLook::Panel);
    trackImage.SetRaycastTarget(false);
    // Half the distance between the end positions: (72 - 36) / 2 = 18. The 28 unit knob then
    // reaches 32 of the track's 36, the same gap of 4 as above and below it.
    const float travel = (track.x - track.y) * 0.5f;
    Image& knob =
        Box("Knob", trackImage.GetTransform(), {-travel, 0}, {track.y - 8.0f, track.y - 8.0f}, MenuLook::Ink);
    knob.SetRaycastTarget(false);
    Label("Caption", go.GetTransform(), {-30.0f, 0}, {size.x - 140.0f, size.y}, caption, 28.0f, true);

    GameObject& knobObject = knob.GetGameObject();
    auto& slide = knobObject.AddComponent<TweenPosition>();
    slide.SetTarget(&knobObject.GetTransform());
    // The start values match how the knob and track were just built, so the off state looks right
    // before any tween has played.
    slide.SetFrom({-travel, 0, 0});
    slide.SetTo({travel, 0, 0});
    slide.SetDuration(0.15f);
    // Lets the switch animate in a menu shown while game time is stopped.
    slide.SetIgnoreTimeScale(true);
    auto& light = knobObject.AddComponent<TweenColor>();
    light.SetTarget(&trackImage);
    light.SetFrom(MenuLook::Panel);
    light.SetTo(MenuLook::Accent);
    light.SetDuration(0.15f);
    light.SetIgnoreTimeScale(true);
    auto& player = knobObject.AddComponent<TweenPlayer>();
    // Both tweens last 0.15 seconds, so the colour settles as the knob arrives.
    player.SetGroup({Ref<Tween>(slide), Ref<Tween>(light)});
    Switch& result = go.AddComponent<Switch>();
    result.SetTween(&player);
    return result;
}

Slider& MenuWidgets::MakeSlider(const std::string& name, Transform& parent, Vector2 at, Vector2 size)
{
    GameObject& go = Rect(name, parent, at, size);
    go.AddComponent<Image>().SetColor(MenuLook::PanelLight);
    Slider& slider = Focusable(go.AddComponent<Slider>());
    Image& fill = Box("Fill", go.GetTransform(), {0, 0}, size, MenuLook::Accent);
    // With the fill out of the way, presses on the coloured part reach the slider's background.
    fill.SetRaycastTarget(false);
    Image& handle = Box("Handle", go.GetTransform(), {0, 0}, {24, size.y + 16.0f}, MenuLook::Ink);
    // Focus tints show on the handle, not on the bar.
    slider.SetTargetGraphic(&handle);
    // Rect adds a RectTransform to every object it makes, so these lookups find one.
    slider.SetFillRect(fill.GetGameObject().GetComponent<RectTransform>());
    slider.SetHandleRect(handle.GetGameObject().GetComponent<RectTransform>());
    // Values run from 0 to 1; a caller with another unit converts it or sets its own range.
    slider.SetRange(0.0f, 1.0f);
    return slider;
}

InputField& MenuWidgets::MakeInputField(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                                        const std::string& placeholder, int characterLimit)
{
    GameObject& go = Rect(name, parent, at, size);
    Image& face = go.AddComponent<Image>();
    face.SetColor(MenuLook::PanelLight);
    InputField& field = Focusable(go.AddComponent<InputField>());
    field.SetTargetGraphic(&face);
    field.SetCharacterLimit(characterLimit);
    // Clips typed text that grows longer than the field.
    go.AddComponent<RectMask>();
    field.SetTextComponent(
        &Label(name + "Text", go.GetTransform(), {0, 0}, {size.x - 30.0f, size.y}, "", 30.0f));
    // Same rect, font size and alignment as the typed text, so the hint stands exactly where
    // typing begins. Its colour is changed afterwards because Label applies the normal ink.
    Text& hint =
        Label(name + "Placeholder", go.GetTransform(), {0, 0}, {size.x - 30.0f, size.y}, placeholder);
    hint.SetColor(MenuLook::Muted);
    field.SetPlaceholder(&hint);
    return field;
}

Dropdown& MenuWidgets::MakeDropdown(const std::string& name, Transform& parent, Vector2 at, Vector2 size)
{
    GameObject& go = Rect(name, parent, at, size);
    Image& face = go.AddComponent<Image>();
    face.SetColor(MenuLook::PanelLight);
    Dropdown& dropdown = Focusable(go.AddComponent<Dropdown>());
    dropdown.SetTargetGraphic(&face);
    // The caption starts empty, and no options are added here.
    dropdown.SetCaptionText(
        &Label(name + "Caption", go.GetTransform(), {0, 0}, {size.x - 30.0f, size.y}, "", 28.0f));
    dropdown.SetListColors(MenuLook::Panel, MenuLook::PanelLight);
    return dropdown;
}

Canvas& MenuWidgets::FullScreenCanvas(GameObject& go, Camera& camera, bool overrideSorting)
{
    Canvas& canvas = go.AddComponent<Canvas>();
    // Only switches the override on; the sorting order itself is for the caller to set on the
    // returned canvas.
    if (overrideSorting)
        canvas.SetOverrideSorting(true);
    canvas.SetScreenSpace(camera);
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    return canvas;
}
