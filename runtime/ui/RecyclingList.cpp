/*
 * Keeps a small set of cell views bound to the rows near the scrolled view, however long the list
 * is. Changes to the source, row height or spacing go through Reload, which resizes the content,
 * returns the live cells to the pool and calls Refresh. Refresh turns the scroll offset into a row
 * range, recycles cells outside it and binds cells for the rows that entered. Live cells and the
 * stored first and last row describe the same state, so they are changed together.
 */
#include "runtime/ui/RecyclingList.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Runtime::UI
{

void RecyclingList::Awake()
{
    // With no ScrollRect at this point nothing is subscribed, and scrolling is then picked up by
    // LateUpdate alone.
    if (ScrollRect* scroll = Scroller())
        _scrolled = scroll->OnValueChanged.SubscribeScoped([this](Vector2) { Refresh(); });
}

ScrollRect* RecyclingList::Scroller() const
{
    if (!_scroll)
        const_cast<RecyclingList*>(this)->_scroll = GetComponent<ScrollRect>();
    return _scroll.Get();
}

void RecyclingList::SetSource(std::shared_ptr<IRecyclingListSource> source)
{
    _source = std::move(source);
    Reload(false);
}

void RecyclingList::SetRowHeight(float height)
{
    // The floor of 1 keeps Stride positive, which Refresh divides by.
    _rowHeight = std::max(1.0f, height);
    Reload(true);
}

void RecyclingList::SetSpacing(float spacing)
{
    _spacing = std::max(0.0f, spacing);
    Reload(true);
}

GameObject* RecyclingList::CellForRow(int row) const
{
    // A linear search, because Recycle leaves the live cells in no row order.
    for (const Cell& cell : _live)
        if (cell.row == row)
            return cell.view.Get();
    return nullptr;
}

void RecyclingList::ResizeContent()
{
    ScrollRect* scroll = Scroller();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content)
        return;
    // The content hangs from the view's top edge and spans its width.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    // The last row has no spacing after it: 10 rows of 50 with spacing 10 give 10 * 60 - 10 = 590.
    const float height = _rowCount > 0 ? static_cast<float>(_rowCount) * Stride() - _spacing : 0.0f;
    content->SetSizeDelta({0.0f, height});
}

void RecyclingList::Place(Cell& cell, int row)
{
    cell.row = row;
    if (RectTransform* rect = cell.rect.Get())
    {
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({0.0f, _rowHeight});
        // Y points up, so lower rows are more negative: row 3 with a stride of 50 sits at -150.
        rect->SetAnchoredPosition({0.0f, -static_cast<float>(row) * Stride()});
    }
}

void RecyclingList::Recycle(size_t liveIndex)
{
    Cell cell = std::move(_live[liveIndex]);
    // The last cell fills the gap, which avoids shifting the rest but changes the order.
    _live[liveIndex] = std::move(_live.back());
    _live.pop_back();
    // A cell whose view is gone is dropped instead of pooled.
    if (GameObject* view = cell.view.Get())
    {
        view->SetActive(false);
        cell.row = -1;
        _pool.push_back(std::move(cell));
    }
}

void RecyclingList::Reload(bool keepPosition)
{
    _rowCount = _source ? std::max(0, _source->RowCount()) : 0;
    ResizeContent();
    ScrollRect* scroll = Scroller();
    if (!keepPosition && scroll)
    {
        scroll->StopMovement();
        if (RectTransform* content = scroll->Content())
            content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    }
    // Every live cell is bound again: the data behind its row may have changed.
    while (!_live.empty())
        Recycle(_live.size() - 1);
    // An empty range makes Refresh treat every row in view as new; with no rows it matches and
    // Refresh stops early.
    _first = 0;
    _last = -1;
    Refresh();
}

void RecyclingList::JumpToRow(int row)
{
    ScrollRect* scroll = Scroller();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!content || !viewport)
        return;
    scroll->StopMovement();
    const float contentHeight = content->Size().y;
    const float maxOffset = std::max(0.0f, contentHeight - viewport->Size().y);
    // The offset stops where the content's end meets the view's bottom: with 100 rows of stride 50
    // and a view of 200, row 98 asks for 4900 and gets 4800.
    const float offset = std::clamp(
        static_cast<float>(std::clamp(row, 0, std::max(0, _rowCount - 1))) * Stride(), 0.0f, maxOffset);
    content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
    Refresh();
}

void RecyclingList::Refresh()
{
    ScrollRect* scroll = Scroller();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    // The flag stops a nested call, for example from BindCell, from changing the lists in the
    // middle of the loops below.
    if (_refreshing || !_source || !content || !viewport)
        return;
    _refreshing = true;
    // How far the content's top is above the view's top, in the view's units.
    const Rect view = viewport->GetRect();
    const Vector3 top = viewport->GetTransform().InverseTransformPoint(
        content->GetTransform().TransformPoint({0.0f, content->GetRect().YMax(), 0.0f}));
    const float scrolled = top.y - view.YMax();
    // With stride 50, view height 200, margin 2 and 120 scrolled, first is 2 - 2 = 0 and last is 6
    // + 2 = 8.
    int first = static_cast<int>(std::floor(scrolled / Stride())) - _margin;
    int last = static_cast<int>(std::floor((scrolled + view.height) / Stride())) + _margin;
    first = std::max(first, 0);
    last = std::min(last, _rowCount - 1);
    if (first == _first && last == _last)
    {
        _refreshing = false;
        return;
    }
    // Runs backwards because Recycle moves the last cell into slot i, and that one has already
    // been checked.
    for (size_t i = _live.size(); i-- > 0;)
        if (_live[i].row < first || _live[i].row > last || !_live[i].view)
            Recycle(i);
    for (int row = first; row <= last; ++row)
    {
        if (row >= _first && row <= _last)
            continue; // still bound from before
        Cell cell;
        if (!_pool.empty())
        {
            cell = std::move(_pool.back());
            _pool.pop_back();
        }
        else
        {
            GameObject& made = _source->MakeCell(content->GetTransform());
            if (made.GetTransform().Parent() != &content->GetTransform())
                made.GetTransform().SetParent(&content->GetTransform(), false);
            cell.view = made;
            cell.rect = made.GetComponent<RectTransform>();
            if (!cell.rect)
                cell.rect = made.AddComponent<RectTransform>();
        }
        Place(cell, row);
        cell.view->SetActive(true);
        // The cell is placed and active when bound, but CellForRow finds it only after the push
        // below.
        _source->BindCell(*cell.view, row);
        _live.push_back(std::move(cell));
    }
    // Room for every cell in either list, so a jump that recycles them all allocates nothing.
    const size_t cells = _live.size() + _pool.size();
    _pool.reserve(cells);
    _live.reserve(cells);
    _first = first;
    _last = last;
    _refreshing = false;
}

} // namespace Runtime::UI
