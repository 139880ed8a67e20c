#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"

#include <memory>
#include <vector>

namespace Runtime
{
class GameObject;
class Transform;
} // namespace Runtime

namespace Runtime::UI
{

// What a RecyclingList shows: how many rows, and the cell views for them. MakeCell builds a new
// view under `content` (the list sizes and places it); BindCell fills a view for a row, and is called
// again whenever a view is reused for another row.
class IRecyclingListSource
{
public:
    virtual ~IRecyclingListSource() = default;
    virtual int RowCount() const = 0;
    virtual GameObject& MakeCell(Transform& content) = 0;
    virtual void BindCell(GameObject& cell, int row) = 0;
};

// A vertical list of any number of rows of one height over a ScrollRect (on the same object) whose
// content it sizes: only the rows in view, plus Margin rows each side, have a cell; cells leaving
// the view are deactivated into a pool and re-bound for rows entering it. Per frame the work follows
// the rows in view, and once the pool holds a screenful nothing is allocated while scrolling.
class RecyclingList final : public Component
{
public:
    void SetSource(std::shared_ptr<IRecyclingListSource> source);
    float RowHeight() const { return _rowHeight; }
    void SetRowHeight(float height);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    int Margin() const { return _margin; }
    void SetMargin(int rows) { _margin = rows < 0 ? 0 : rows; }

    // Scrolls so `row` is at the top of the view (or as near as the content's end allows).
    void JumpToRow(int row);
    // Takes a new row count from the source and re-binds the visible cells; keeping the scroll
    // position, or back to the top.
    void Reload(bool keepPosition = true);

    // The rows with a live cell, first..last inclusive (last < first when none).
    int FirstBoundRow() const { return _first; }
    int LastBoundRow() const { return _last; }
    int LiveCellCount() const { return static_cast<int>(_live.size()); }
    int PooledCellCount() const { return static_cast<int>(_pool.size()); }
    // The live cell showing `row`, or null.
    GameObject* CellForRow(int row) const;

    // Brings the cells in line with the scroll position; runs every frame and on every scroll.
    void Refresh();
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    struct Cell
    {
        Ref<GameObject> view;
        Ref<RectTransform> rect;
        int row = -1;
    };
    void ResizeContent();
    void Place(Cell& cell, int row);
    void Recycle(size_t liveIndex);
    float Stride() const { return _rowHeight + _spacing; }
    ScrollRect* Scroller() const;

    std::shared_ptr<IRecyclingListSource> _source;
    Ref<ScrollRect> _scroll;
    ScopedSubscription _scrolled;
    std::vector<Cell> _live;
    std::vector<Cell> _pool;
    float _rowHeight = 50.0f;
    float _spacing = 0.0f;
    int _margin = 2;
    int _rowCount = 0;
    int _first = 0;
    int _last = -1;
    bool _refreshing = false;
};

} // namespace Runtime::UI
