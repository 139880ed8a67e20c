/*
 * Turns a pixel area into anchors that are fractions of the screen, with the whole screen as the
 * default: an area from y 100 to 1900 on a 2000 pixel high screen gives anchors 0.05 and 0.95.
 */
#include "runtime/ui/SafeAreaFitter.h"

#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/ui/Canvas.h"

namespace Runtime::UI
{

void SafeAreaFitter::Apply()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const Vector2 screen = Canvas::ScreenPixelSize(canvas ? canvas->ScreenCamera() : nullptr);
    const Rect area = _safeArea.value_or(Rect{0.0f, 0.0f, screen.x, screen.y});
    const Vector2 min{Mathf::Clamp01(area.x / screen.x), Mathf::Clamp01(area.y / screen.y)};
    const Vector2 max{Mathf::Clamp01(area.XMax() / screen.x), Mathf::Clamp01(area.YMax() / screen.y)};
    // Apply runs every frame, so the setters are reached only when something differs.
    if (rect->AnchorMin() == min && rect->AnchorMax() == max && rect->SizeDelta() == Vector2{0.0f, 0.0f} &&
        rect->AnchoredPosition() == Vector2{0.0f, 0.0f})
        return;
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

} // namespace Runtime::UI
