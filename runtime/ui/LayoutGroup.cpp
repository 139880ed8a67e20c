/*
 * Gives layout groups their shared base: which children take part, how content is aligned, and
 * when a new layout is needed. While enabled, a group is tracked by LayoutRebuilder, which polls
 * ChildCountChanged; changed settings reach it through MarkDirty. CollectChildren has to run
 * before _children is used.
 */
#include "runtime/ui/LayoutGroup.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/LayoutUtility.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>

namespace Runtime::UI
{

void LayoutGroup::SetPadding(RectOffset padding)
{
    _padding = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    Set(_alignment, alignment);
}

void LayoutGroup::OnEnable()
{
    _seenChildCount = GetTransform().ChildCount();
    LayoutRebuilder::Track(*this);
    MarkDirty();
}

void LayoutGroup::OnDisable()
{
    LayoutRebuilder::Untrack(*this);
    MarkDirty();
}

// Stores the new count as it reports it, so a second call returns false. CollectChildren stores it
// too, so a layout that has just run does not ask for another.
bool LayoutGroup::ChildCountChanged()
{
    const size_t count = GetTransform().ChildCount();
    if (count == _seenChildCount)
        return false;
    _seenChildCount = count;
    return true;
}

void LayoutGroup::MarkDirty()
{
    if (RectTransform* rect = GetComponent<RectTransform>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::CollectChildren()
{
    _children.clear();
    const Transform& t = GetTransform();
    _seenChildCount = t.ChildCount();
    for (size_t i = 0; i < t.ChildCount(); ++i)
    {
        GameObject& go = t.GetChild(i).GetGameObject();
        if (!go.ActiveInHierarchy())
            continue;
        RectTransform* rect = go.GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect))
            _children.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::RectSize(int axis) const
{
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return 0.0f;
    const Vector2 size = rect->Size();
    return axis == 0 ? size.x : size.y;
}

// Reads the anchor as a row-major 3x3 grid: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1,
// so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int a = static_cast<int>(_alignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With a 100 wide rect, padding 10 on both sides and content 40, the surplus is 40; centred,
// content starts at 10 + 20 = 30. Content that is too large makes the surplus negative, and any
// alignment but left or top then shifts the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float surplus = RectSize(axis) - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    if (size < 0.0f)
        size = axis == 0 ? child.Size().x : child.Size().y;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

} // namespace Runtime::UI
