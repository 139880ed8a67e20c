#pragma once

namespace Runtime::UI
{

// What a component offers layout groups and size fitters about its object's size. A negative value
// means "no opinion": the next element on the object (lower priority) or the default decides.
// Layout asks the horizontal inputs of a whole subtree (children first) before any widths are set,
// then the vertical ones, so a height may depend on the width just given (wrapped text).
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among several elements on one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rects during layout: widths first (top-down), then heights.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace Runtime::UI
