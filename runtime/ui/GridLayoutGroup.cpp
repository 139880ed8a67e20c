/*
 * Arranges children as a grid of equal cells. The horizontal input pass collects the children and
 * reports a width range; the vertical one reuses that list and, when flexible, derives the row
 * count from the width the rect has by then. The passes must therefore run in layout order:
 * horizontal input, widths, vertical input, heights. SetCells does its placing in the last of
 * them.
 */
#include "runtime/ui/GridLayoutGroup.h"

#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Runtime::UI
{

namespace
{
// Rounds up for a >= 0 and b > 0: 7 over 3 gives 3, 6 over 3 gives 2. Zero children give 0, hence
// the max with 1 around most calls.
int CeilDiv(int a, int b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

// How many cells of `cell` fit in `space` with `spacing` between them (at least one).
int Fit(float space, float cell, float spacing)
{
    if (cell + spacing <= 0.0f)
        return INT_MAX;
    // n cells need only n - 1 gaps, so one spacing is added to the space: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding error from losing a cell
    // that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
} // namespace

void GridLayoutGroup::SetConstraint(Constraint constraint, int count)
{
    Set(_constraint, constraint);
    // CeilDiv divides by this count, so it must not be 0.
    Set(_constraintCount, std::max(1, count));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    CollectChildren();
    const int n = static_cast<int>(_children.size());
    // A flexible grid can shrink to one column but prefers a near-square shape: 10 children ask
    // for 4 columns.
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = _constraintCount;
    else if (_constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = std::max(1, CeilDiv(n, _constraintCount));
    else
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    auto width = [&](int columns) {
        return Padding().Horizontal() + (_cellSize.x + _spacing.x) * static_cast<float>(columns) - _spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int n = static_cast<int>(_children.size());
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount)
        rows = std::max(1, CeilDiv(n, _constraintCount));
    else if (_constraint == Constraint::FixedRowCount)
        rows = _constraintCount;
    else
        rows = std::max(1, CeilDiv(n, Fit(RectSize(0) - Padding().Horizontal(), _cellSize.x, _spacing.x)));
    const float height =
        Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCells(int axis)
{
    // Widths are set with the heights: both need the final rect.
    if (axis == 0)
        return;
    const int n = static_cast<int>(_children.size());
    // With n at least 1, the std::clamp bounds below are valid.
    if (n == 0)
        return;
    int countX = 1, countY = 1;
    if (_constraint == Constraint::FixedColumnCount)
    {
        countX = _constraintCount;
        countY = n > countX ? CeilDiv(n, countX) : 1;
    }
    else if (_constraint == Constraint::FixedRowCount)
    {
        countY = _constraintCount;
        countX = n > countY ? CeilDiv(n, countY) : 1;
    }
    else
    {
        countX = Fit(RectSize(0) - Padding().Horizontal(), _cellSize.x, _spacing.x);
        countY = Fit(RectSize(1) - Padding().Vertical(), _cellSize.y, _spacing.y);
    }
    // Relies on the order of Corner: odd values are right corners, and values from 2 up are lower
    // ones.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    // The actual counts cover only occupied cells, so two children in a rect with room for five
    // columns are aligned as a block two wide.
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal)
    {
        perMainAxis = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    }
    else
    {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    const float requiredX =
        static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x;
    const float requiredY =
        static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < n; ++i)
    {
        // With 3 cells per line, child 5 lands at x 2, y 1 when filling horizontally and at x 1, y
        // 2 when filling vertically.
        int x = _startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = _startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        RectTransform& child = *_children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, startY + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

} // namespace Runtime::UI
