#pragma once

#include "runtime/ui/LayoutGroup.h"

namespace Runtime::UI
{

// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), Spacing apart. With
// ChildControlWidth/Height the group sizes them from their min/preferred/flexible sizes: between min
// and preferred as room allows, then the surplus shared by flexible weight (ForceExpand counts every
// child as at least 1); without it they keep their own size and only move.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    bool ChildControlWidth() const { return _controlSize[0]; }
    void SetChildControlWidth(bool value) { Set(_controlSize[0], value); }
    bool ChildControlHeight() const { return _controlSize[1]; }
    void SetChildControlHeight(bool value) { Set(_controlSize[1], value); }
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { Set(_forceExpand[0], value); }
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { Set(_forceExpand[1], value); }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool value) { Set(_reverse, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    bool _vertical;
    float _spacing = 0.0f;
    bool _controlSize[2] = {true, true};
    bool _forceExpand[2] = {true, true};
    bool _reverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace Runtime::UI
