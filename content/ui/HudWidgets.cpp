/*
 * Builds race-interface widgets in layers: a bare rect under a parent, an image or text on such a
 * rect, and a button from a panel with a label inside. The results are references into the scene,
 * so callers adjust them further. Nothing is kept between calls.
 */
#include "content/ui/HudWidgets.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"

#include <algorithm>

using namespace Runtime;
using namespace Runtime::UI;

namespace HudWidgets
{

GameObject& Rect(Scene& scene, Transform& parent, std::string_view name, const Place& place)
{
    GameObject& go = scene.CreateGameObject(std::string(name));
    // The layer is copied once, at creation, so the parent's own layer must be set first; a camera
    // that culls by layer would otherwise skip the new object.
    go.SetLayer(parent.GetGameObject().Layer());
    go.GetTransform().SetParent(&parent, false);
    RectTransform& rect = go.AddComponent<RectTransform>(place.Size, place.Anchor);
    // Both anchors sit on one point, so the size stays fixed when the parent is resized.
    rect.SetAnchors(place.Anchor, place.Anchor);
    rect.SetAnchoredPosition(place.Position);
    return go;
}

GameObject& Stretch(Scene& scene, Transform& parent, std::string_view name)
{
    GameObject& go = scene.CreateGameObject(std::string(name));
    go.SetLayer(parent.GetGameObject().Layer());
    go.GetTransform().SetParent(&parent, false);
    RectTransform& rect = go.AddComponent<RectTransform>();
    // Anchors on opposite corners with zero offsets make the rect follow its parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return go;
}

Image& Panel(Scene& scene, Transform& parent, std::string_view name, const Place& place, Color color)
{
    Image& image = Rect(scene, parent, name, place).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& Label(Scene& scene, Transform& parent, std::string_view name, const Place& place, float fontSize,
            TextAnchor alignment, std::string_view value, bool bold)
{
    Text& text = Rect(scene, parent, name, place).AddComponent<Text>();
    text.SetFont(Font::Find(bold ? BoldFontPath : FontPath));
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(Color::White());
    text.SetOutline(true, {0.0f, 0.0f, 0.0f, 0.7f}, {2.0f, 2.0f});
    // Text takes no raycasts, so a press on a caption reaches the button's background.
    text.SetRaycastTarget(false);
    text.SetText(value);
    return text;
}

UI::Button& Button(Scene& scene, Transform& parent, std::string_view name, const Place& place,
                   std::string_view caption, Color color, Text** captionText)
{
    Image& background = Panel(scene, parent, name, place, color);
    UI::Button& button = background.GetGameObject().AddComponent<UI::Button>();
    button.SetTargetGraphic(&background);
    // The states tint the button's own colour rather than replace it with white.
    auto scaled = [color](float f, float alpha)
    {
        // Channels stop at 1: at factor 1.2 a red of 0.95 becomes 1.0, not 1.14, while a green of
        // 0.55 becomes 0.66.
        return Color{std::min(1.0f, color.r * f), std::min(1.0f, color.g * f), std::min(1.0f, color.b * f),
                     color.a * alpha};
    };
    ColorBlock colors;
    colors.normalColor = color;
    colors.highlightedColor = scaled(1.2f, 1.0f);
    colors.pressedColor = scaled(0.75f, 1.0f);
    colors.selectedColor = scaled(1.2f, 1.0f);
    colors.disabledColor = scaled(0.7f, 0.5f);
    button.SetColors(colors);
    // The caption follows the button's height up to a cap: 60 high gives 27, and from about 89 it
    // stays at 40.
    Text& label = Label(scene, background.GetTransform(), "Caption", {{0.5f, 0.5f}, {}, place.Size},
                        std::min(40.0f, place.Size.y * 0.45f), TextAnchor::MiddleCenter, caption);
    if (captionText)
        *captionText = &label;
    return button;
}

} // namespace HudWidgets
