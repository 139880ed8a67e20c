#include "runtime/ui/LayoutUtility.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/ILayoutElement.h"
#include "runtime/ui/LayoutElement.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>

namespace Runtime::UI::LayoutUtility
{

namespace
{
template <class F> float Property(const RectTransform& rect, F&& get, float fallback)
{
    const GameObject& go = rect.GetGameObject();
    float best = fallback;
    int bestPriority = -1 << 30;
    for (size_t i = 0; i < go.ComponentCount(); ++i)
    {
        Component& component = go.ComponentAt(i);
        if (!component.Enabled())
            continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(&component);
        if (!element)
            continue;
        const float value = get(*element);
        if (value < 0.0f)
            continue;
        const int priority = element->LayoutPriority();
        if (priority > bestPriority)
        {
            best = value;
            bestPriority = priority;
        }
        else if (priority == bestPriority)
            best = std::max(best, value);
    }
    return best;
}
} // namespace

float GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred =
        axis == 0 ? Property(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                  : Property(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    return std::max(preferred, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

bool IgnoresLayout(const RectTransform& rect)
{
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element && element->Enabled() && element->IgnoreLayout();
}

} // namespace Runtime::UI::LayoutUtility
