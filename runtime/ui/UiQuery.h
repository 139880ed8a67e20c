#pragma once

#include "runtime/ui/RectTransform.h"

#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{
class GameObject;
}

namespace Runtime::UI
{

class Selectable;
class Text;

// What a player can see and touch, for tools that read or drive the interface (the script driver, tests).
// Visible means: active in the hierarchy, on an enabled canvas, an effective alpha (canvas groups times
// the graphic's own) above 0.01, and a screen rectangle that overlaps the screen.
struct VisibleText
{
    const Text* text = nullptr;
    const GameObject* object = nullptr;
    // Pixels from the bottom left.
    Rect screenRect;
};

struct VisibleControl
{
    Selectable* selectable = nullptr;
    GameObject* object = nullptr;
    Rect screenRect;
    // The visible texts below it, joined by single spaces.
    std::string label;
};

constexpr float VisibleAlpha = 0.01f;

// Every visible text, canvas by canvas in hierarchy order. `out` is cleared first.
void CollectVisibleTexts(std::vector<VisibleText>& out);
// Every visible, interactable selectable with its label. `out` is cleared first.
void CollectVisibleControls(std::vector<VisibleControl>& out);
// The visible texts on `go` and below it, joined by single spaces.
std::string LabelOf(const GameObject& go);
// Whether a rect transform's object is visible with this graphic alpha of its own.
bool IsVisible(const RectTransform& rect, float ownAlpha = 1.0f);

} // namespace Runtime::UI
