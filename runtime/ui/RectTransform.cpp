#include "runtime/ui/RectTransform.h"

namespace Runtime::UI
{

void RectTransform::SetSize(Vector2 size)
{
    if (size.x == _size.x && size.y == _size.y)
        return;
    _size = size;
    OnDimensionsChanged.Raise();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (pivot.x == _pivot.x && pivot.y == _pivot.y)
        return;
    _pivot = pivot;
    OnDimensionsChanged.Raise();
}

Rect RectTransform::GetRect() const
{
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

} // namespace Runtime::UI
