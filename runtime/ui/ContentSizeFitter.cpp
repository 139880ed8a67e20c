/*
 * Resizes an object's own rect from its measured layout size, one axis at a time; a changed mode
 * only asks for a layout rebuild, and the sizing itself is done in Fit.
 */
#include "runtime/ui/ContentSizeFitter.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/LayoutUtility.h"
#include "runtime/ui/RectTransform.h"

namespace Runtime::UI
{

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    if (mode == _fit[0])
        return;
    _fit[0] = mode;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    if (mode == _fit[1])
        return;
    _fit[1] = mode;
    MarkDirty();
}

void ContentSizeFitter::MarkDirty()
{
    if (RectTransform* rect = GetComponent<RectTransform>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Axis 0 is horizontal and 1 vertical, matching the order of _fit. An unconstrained axis keeps the
// size it has.
void ContentSizeFitter::Fit(int axis)
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || _fit[axis] == FitMode::Unconstrained)
        return;
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                      : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace Runtime::UI
