#pragma once

namespace Runtime::UI
{

class RectTransform;

// The layout sizes of an object, from the enabled ILayoutElement components on it (highest priority
// with an opinion wins; the largest among equals). Axis 0 is width, 1 is height. Preferred is never
// below min; an object nobody speaks for has min 0, preferred 0 and flexible 0.
namespace LayoutUtility
{
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// The three at once, in one look at the object's components (what layout groups ask per child).
void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
// True when a LayoutElement on the object asks layout groups to leave it alone.
bool IgnoresLayout(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace Runtime::UI
