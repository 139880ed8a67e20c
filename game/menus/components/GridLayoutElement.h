#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/RectTransform.h"

// A child of a GridLayoutController: its column and row, and how many of each it spans.
class GridLayoutElement : public Runtime::Component
{
public:
    Runtime::Vector2 GridPosition() const { return _gridPosition; }
    void SetGridPosition(Runtime::Vector2 position);
    Runtime::Vector2 Span() const { return _span; }
    void SetSpan(Runtime::Vector2 span);

    void Awake() override;

private:
    void MarkParent();

    Runtime::Vector2 _gridPosition{0.0f, 0.0f};
    Runtime::Vector2 _span{1.0f, 1.0f};
    Runtime::Ref<Runtime::UI::RectTransform> _rectTransform;
};
