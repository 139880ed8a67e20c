/*
 * Answers which texts and controls are showing on screen, and where. Texts are found by walking
 * down from each canvas with the alpha carried along, while controls come from the list of
 * selectables and are tested one at a time with IsVisible. Both ways apply the same alpha
 * threshold and screen overlap test, so a change to what counts as visible has to be made in
 * CollectTexts as well as in IsVisible.
 */
#include "runtime/ui/UiQuery.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Screen.h"
#include "runtime/render/detail/RenderRegistry.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

namespace Runtime::UI
{

namespace
{
Rect ScreenBounds()
{
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool OnScreen(const Rect& r)
{
    return r.width > 0.0f && r.height > 0.0f && Overlaps(r, ScreenBounds());
}

bool OnLiveCanvas(const Transform& at)
{
    const Canvas* canvas = RootCanvasOf(at);
    return canvas && canvas->IsActiveAndEnabled();
}

// Visits an object before its children, which gives hierarchy order. `alpha` is passed by value,
// so a group's factor reaches only its own subtree. An inactive object ends the walk for
// everything below it.
void CollectTexts(Transform& at, float alpha, const Canvas& canvas, std::vector<VisibleText>& out)
{
    GameObject& go = at.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    // A nested canvas that draws itself gets its own turn in CollectVisibleTexts; going on here
    // would list its texts twice.
    if (const Canvas* nested = go.GetComponent<Canvas>();
        nested && nested != &canvas && nested->DrawsItself())
        return;
    if (const CanvasGroup* group = go.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha *= group->Alpha();
    // A faint text is skipped, but its children are still visited, since its own colour does not
    // fade them. A group alpha of 0.5 with a colour alpha of 0.01 gives 0.005, below the
    // threshold.
    if (const Text* text = go.GetComponent<Text>();
        text && text->Enabled() && !text->GetText().empty() &&
        alpha * text->GetColor().a * text->Tint().a > VisibleAlpha)
    {
        if (const RectTransform* rect = text->GetRectTransform())
        {
            const Rect r = ScreenRect(*rect);
            if (OnScreen(r))
                out.push_back({text, &go, r});
        }
    }
    for (size_t i = 0; i < at.ChildCount(); ++i)
        CollectTexts(at.GetChild(i), alpha, canvas, out);
}
} // namespace

// `ownAlpha` is multiplied by the alpha inherited from canvas groups, so callers pass only the
// graphic's own colour and tint.
bool IsVisible(const RectTransform& rect, float ownAlpha)
{
    const Transform& t = rect.GetTransform();
    if (!t.GetGameObject().ActiveInHierarchy() || !OnLiveCanvas(t))
        return false;
    if (CanvasGroup::InheritedAlpha(t) * ownAlpha <= VisibleAlpha)
        return false;
    return OnScreen(ScreenRect(rect));
}

void CollectVisibleTexts(std::vector<VisibleText>& out)
{
    out.clear();
    for (Renderer* renderer : Runtime::detail::RenderRegistry::Get().renderers)
    {
        auto* canvas = dynamic_cast<Canvas*>(renderer);
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->DrawsItself())
            continue;
        // CollectTexts applies the group on the canvas object itself, so only the alpha from above
        // it is passed in; a canvas without a parent starts at 1.
        const Transform* parent = canvas->GetTransform().Parent();
        CollectTexts(canvas->GetTransform(), parent ? CanvasGroup::InheritedAlpha(*parent) : 1.0f, *canvas,
                     out);
    }
}

// Each text is tested by itself, so a hidden one adds neither words nor a space, and the result is
// empty when none shows.
std::string LabelOf(const GameObject& go)
{
    std::string label;
    for (const Text* text : go.GetComponentsInChildren<Text>())
    {
        const RectTransform* rect = text->GetRectTransform();
        if (!text->Enabled() || text->GetText().empty() || !rect ||
            !IsVisible(*rect, text->GetColor().a * text->Tint().a))
            continue;
        if (!label.empty())
            label += ' ';
        label += text->GetText();
    }
    return label;
}

void CollectVisibleControls(std::vector<VisibleControl>& out)
{
    out.clear();
    for (Selectable* selectable : Selectable::AllSelectables())
    {
        if (!selectable->IsInteractable())
            continue;
        const RectTransform* rect = selectable->GetComponent<RectTransform>();
        const Graphic* graphic = selectable->TargetGraphic();
        // A control with no target graphic, or a disabled one, counts as opaque and is judged by
        // its groups and rectangle alone.
        if (!rect ||
            !IsVisible(*rect,
                       graphic && graphic->Enabled() ? graphic->GetColor().a * graphic->Tint().a : 1.0f))
            continue;
        GameObject& go = selectable->GetGameObject();
        out.push_back({selectable, &go, ScreenRect(*rect), LabelOf(go)});
    }
}

} // namespace Runtime::UI
