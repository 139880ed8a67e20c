/*
 * Answers what size an object wants on an axis by asking its enabled ILayoutElement components.
 * Each property is settled on its own, so one component may decide the minimum and another the
 * preferred size. The single getters go through Property, while GetSizes applies the same rules to
 * three properties in one walk; a change to the rules has to be made in both.
 */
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
// A negative value means no opinion and is passed over whatever its priority. With 120 at priority
// 1 and 200 at priority 0 the result is 120; if the first says -1 it is 200. At equal priority the
// larger wins, whatever the component order.
template <class F> float Property(const RectTransform& rect, F&& get, float fallback)
{
    const GameObject& go = rect.GetGameObject();
    float best = fallback;
    // Far below ordinary priorities, so the first real opinion replaces the fallback instead of
    // being compared with it.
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
    // A minimum of 50 with a preferred size of 30 gives 50, so callers can rely on preferred being
    // at least min.
    return std::max(preferred, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible)
{
    // Each property keeps its own winning priority. Given min 80 and preferred -1 at priority 1,
    // and min 20 and preferred 60 at priority 0, min is 80 from the first and preferred 60 from
    // the second, which is then raised to 80.
    struct Best
    {
        float value;
        int priority = -1 << 30;
        void Offer(float v, int p)
        {
            if (v < 0.0f)
                return;
            if (p > priority)
            {
                value = v;
                priority = p;
            }
            else if (p == priority)
                value = std::max(value, v);
        }
    };
    Best bestMin{0.0f}, bestPreferred{0.0f}, bestFlexible{0.0f};
    const GameObject& go = rect.GetGameObject();
    for (size_t i = 0; i < go.ComponentCount(); ++i)
    {
        Component& component = go.ComponentAt(i);
        if (!component.Enabled())
            continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(&component);
        if (!element)
            continue;
        const int priority = element->LayoutPriority();
        bestMin.Offer(axis == 0 ? element->MinWidth() : element->MinHeight(), priority);
        bestPreferred.Offer(axis == 0 ? element->PreferredWidth() : element->PreferredHeight(), priority);
        bestFlexible.Offer(axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
    }
    min = bestMin.value;
    preferred = std::max(bestPreferred.value, min);
    flexible = bestFlexible.value;
}

// A disabled LayoutElement does not count, so the object goes back into its parent's group.
bool IgnoresLayout(const RectTransform& rect)
{
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element && element->Enabled() && element->IgnoreLayout();
}

} // namespace Runtime::UI::LayoutUtility
