#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/ui/LayoutGroup.h"

namespace Runtime::UI
{

// Children in cells of one size, filled along StartAxis from StartCorner; the number of columns
// (or rows) is fixed by Constraint or follows from the rect's width (height).
class GridLayoutGroup final : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Axis
    {
        Horizontal,
        Vertical,
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
    void SetStartCorner(Corner corner) { Set(_startCorner, corner); }
    void SetStartAxis(Axis axis) { Set(_startAxis, axis); }
    // Count is at least 1.
    void SetConstraint(Constraint constraint, int count = 2);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    void SetCells(int axis);

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Runtime::UI
