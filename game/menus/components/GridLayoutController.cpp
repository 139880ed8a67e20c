/*
 * Setters, resizes and element changes only set a mark, and LateUpdate does one layout for however
 * many marks came in. Rebuild derives the cell size from the grid's width, places each child that
 * has both an element and a rect, and can then fit the grid's height to the lowest one.
 */
#include "game/menus/components/GridLayoutController.h"

#include "game/menus/components/GridLayoutElement.h"
#include "runtime/core/GameObject.h"

#include <algorithm>
#include <limits>

void GridLayoutController::Awake()
{
    _rectTransform = GetComponent<Runtime::UI::RectTransform>();
    // The cell size depends on the width, so a resize makes the layout stale.
    if (_rectTransform)
        _resized = _rectTransform->OnDimensionsChanged.SubscribeScoped([this] { MarkForRebuild(); });
}

void GridLayoutController::SetColumnCount(int columns)
{
    _columnCount = columns;
    MarkForRebuild();
}

void GridLayoutController::SetSpacing(float spacing)
{
    _spacing = spacing;
    MarkForRebuild();
}

void GridLayoutController::SetAutoHeight(bool value)
{
    _autoHeight = value;
    MarkForRebuild();
}

void GridLayoutController::LateUpdate()
{
    if (_rebuild)
        Rebuild();
}

void GridLayoutController::Rebuild()
{
    Runtime::UI::RectTransform* own = _rectTransform.Get();
    // Leaves the mark set, so LateUpdate tries again until there is a rect and a positive column
    // count.
    if (!own || _columnCount <= 0)
        return;
    const float columns = static_cast<float>(_columnCount);
    // 24 columns have 23 gaps: at width 940 and spacing 20 a cell is (940 - 460) / 24 = 20, and a
    // step is 40.
    const float cell = (own->Size().x - _spacing * (columns - 1.0f)) / columns;
    const float step = cell + _spacing;
    // Stays at minus infinity when no element is placed, which keeps the height untouched below.
    float height = -std::numeric_limits<float>::infinity();
    Runtime::Transform& transform = GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
    {
        Runtime::GameObject& child = transform.GetChild(i).GetGameObject();
        GridLayoutElement* element = child.GetComponent<GridLayoutElement>();
        Runtime::UI::RectTransform* rect = child.GetComponent<Runtime::UI::RectTransform>();
        if (!element || !rect)
            continue;
        const Runtime::Vector2 at = element->GridPosition();
        const Runtime::Vector2 span = element->Span();
        rect->SetAnchors(MinAnchor, MaxAnchor);
        rect->SetPivot(Pivot);
        // A span also covers the gaps inside it: with cell 20 and spacing 20, a span of 2 is 2 *
        // 20 + 20 = 60.
        const Runtime::Vector2 size{span.x * cell + (span.x - 1.0f) * _spacing,
                                    span.y * cell + (span.y - 1.0f) * _spacing};
        rect->SetSizeDelta(size);
        // Rows count downwards from the top edge while y grows upwards, hence the minus.
        rect->SetAnchoredPosition({at.x * step, -at.y * step});
        // The lowest bottom edge wins: a size of 60 at row 1 with step 40 reaches 100.
        height = std::max(height, size.y + at.y * step);
    }
    if (_autoHeight && height > -std::numeric_limits<float>::infinity())
    {
        own->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        own->SetSizeDelta({own->SizeDelta().x, height});
    }
    // Cleared last, so a mark made during the pass, as by the grid's own height change, does not
    // ask for another.
    _rebuild = false;
}
