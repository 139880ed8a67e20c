/*
 * Keeps an element's place and span and tells the grid on its parent when either really changes.
 * It never moves itself; the grid reads the values at its next layout.
 */
#include "game/menus/components/GridLayoutElement.h"

#include "game/menus/components/GridLayoutController.h"
#include "runtime/core/GameObject.h"

namespace
{
// Changes smaller than this are float noise, not a new place.
constexpr float MIN_SQUARED_CHANGE = 1e-10f;

bool Differs(Runtime::Vector2 a, Runtime::Vector2 b)
{
    // The limit is on the squared distance, so it equals a move of 0.00001 grid units.
    return (a - b).SqrMagnitude() >= MIN_SQUARED_CHANGE;
}
} // namespace

void GridLayoutElement::Awake()
{
    _rectTransform = GetComponent<Runtime::UI::RectTransform>();
    // A new element has to be announced, or the grid would not lay it out until something else
    // marked it.
    MarkParent();
}

void GridLayoutElement::SetGridPosition(Runtime::Vector2 position)
{
    // A change this small is not stored either, so later calls still compare with the last
    // accepted place.
    if (!Differs(position, _gridPosition))
        return;
    _gridPosition = position;
    MarkParent();
}

void GridLayoutElement::SetSpan(Runtime::Vector2 span)
{
    if (!Differs(span, _span))
        return;
    _span = span;
    MarkParent();
}

void GridLayoutElement::MarkParent()
{
    // Looks at the direct parent only; without a grid there, nothing is marked.
    if (Runtime::Transform* parent = GetTransform().Parent())
        if (auto* grid = parent->GetGameObject().GetComponent<GridLayoutController>())
            grid->OnElementPropertyChange();
}
