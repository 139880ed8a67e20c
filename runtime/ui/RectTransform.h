#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/math/Vector2.h"

namespace Runtime::UI
{

// A rectangle in the object's own XY plane (UI units, y up, seen from −Z): its size and the pivot
// (0..1 of the size) that sits at the object's origin. Position, rotation and scale stay the
// Transform's; a canvas's scale turns UI units into metres.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform final : public Component
{
public:
    RectTransform() = default;
    RectTransform(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) : _size(size), _pivot(pivot) {}

    Vector2 Size() const { return _size; }
    // Raises OnDimensionsChanged when the size really changes.
    void SetSize(Vector2 size);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    // The rectangle relative to the object's origin.
    Rect GetRect() const;

    Event<> OnDimensionsChanged;

private:
    Vector2 _size{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
};

} // namespace Runtime::UI
