#pragma once

#include "runtime/core/Component.h"
#include "runtime/ui/ILayoutElement.h"
#include "runtime/ui/TextLayout.h"

#include <vector>

namespace Runtime::UI
{

class RectTransform;

struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Places the active children of its object (those with a RectTransform not ignoring layout) inside
// its rect less the padding, aligned by ChildAlignment when they do not fill it, and tells its own
// parent its min/preferred/flexible sizes. Children are anchored to the top-left corner.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController
{
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment);

    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    void OnEnable() override;
    void OnDisable() override;

    // True once when the number of children changed since the last layout.
    bool ChildCountChanged();

protected:
    void CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of this size (padding excluded) starts along the axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places `child` `pos` units from the left (axis 0) or top (axis 1) edge, with this size or
    // keeping its own when size < 0.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
    float RectSize(int axis) const;
    void MarkDirty();
    template <class T> void Set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        MarkDirty();
    }

    // Refreshed by CollectChildren at the start of each layout; borrowed for that layout only.
    std::vector<RectTransform*> _children;

private:
    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
    size_t _seenChildCount = 0;
};

} // namespace Runtime::UI
