/*
 * Lays children out in a line, with one algorithm for rows and columns. For each axis,
 * CalcAlongAxis first totals the children's sizes, and SetChildrenAlongAxis later compares those
 * totals with the real rect to place them. Both read each child through GetChildSizes, so
 * measuring and placing follow the same rules. An axis is either the stacking direction, where
 * sizes add up, or the one across it, where the largest child counts.
 */
#include "runtime/ui/HorizontalOrVerticalLayoutGroup.h"

#include "runtime/math/Mathf.h"
#include "runtime/ui/LayoutUtility.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>

namespace Runtime::UI
{

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    CollectChildren();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical()
{
    CollectChildren();
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const
{
    // A child the group doesn't size offers its current size as both min and preferred, so its
    // slot can't shrink below it.
    if (!_controlSize[axis])
    {
        min = axis == 0 ? child.Size().x : child.Size().y;
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    // This applies to uncontrolled children too: their slot grows while their own size stays.
    if (_forceExpand[axis])
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis)
{
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // True for a column's widths and a row's heights.
    const bool alongOtherAxis = _vertical != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    for (const RectTransform* child : _children)
    {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis)
        {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !_children.empty())
    {
        // Each child added a gap, but the last needs none: three of 50 with spacing 10 total 170,
        // not 180, plus padding. An empty group added none.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis)
{
    const float size = RectSize(axis);
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical != (axis == 1);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const size_t count = _children.size();
    auto childAt = [&](size_t i) -> RectTransform& { return *_children[_reverse ? count - 1 - i : i]; };
    if (alongOtherAxis)
    {
        const float inner = size - padding;
        for (size_t i = 0; i < count; ++i)
        {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, another stops at its preferred size, and
            // neither goes below min, even if it overflows. The inner max keeps the clamp's bounds
            // in order.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (_controlSize[axis])
                SetChildAlongAxis(child, axis, start, required);
            else
            {
                const float own = axis == 0 ? child.Size().x : child.Size().y;
                // Aligns the child inside its slot: 60 wide in a slot of 180 at alignment 0.5
                // moves by 60.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float pos = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    // Spare room either moves the whole block by its alignment, when no child is flexible, or is
    // shared by weight: 100 spare over a total weight of 4 gives a child of weight 3 another 75.
    if (surplus > 0.0f)
    {
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(axis, totalPreferred - padding);
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Tells how far all children grow from min towards preferred: totals of 100 and 200 in a size
    // of 150 give 0.5. Equal totals would divide by zero.
    const float minMaxLerp =
        totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (_controlSize[axis])
            SetChildAlongAxis(child, axis, pos, childSize);
        else
        {
            const float own = axis == 0 ? child.Size().x : child.Size().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not the child's own size, so uncontrolled children don't shift
        // those after them.
        pos += childSize + _spacing;
    }
}

} // namespace Runtime::UI
