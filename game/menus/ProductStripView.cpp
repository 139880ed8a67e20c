/*
 * Builds one object per product from the cell template and moves the selection by switching
 * overlay children. SetCellTemplate has to come before SetCells, which otherwise only empties the
 * strip.
 */
#include "game/menus/ProductStripView.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"

void ProductStripView::SetCellTemplate(Runtime::Transform* content, CellTemplate cellTemplate)
{
    _content = content;
    _cellTemplate = std::move(cellTemplate);
}

void ProductStripView::SetCells(const std::vector<ProductCell>& cells, int selected)
{
    // The click subscriptions go before the buttons they listen to are destroyed.
    _clicks.clear();
    for (Runtime::Ref<Runtime::GameObject>& cell : _cells)
        if (cell)
            Runtime::Destroy(*cell);
    _cells.clear();
    _selected = -1;
    if (!_content || !_cellTemplate)
        return;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        Runtime::GameObject& cell = _cellTemplate(*_content, cells[i]);
        _cells.emplace_back(&cell);
        // The index is captured by value, so each button keeps its own position. A cell without a
        // button is shown but reports no clicks.
        if (auto* button = cell.GetComponent<Runtime::UI::Button>())
            _clicks.push_back(button->onClick.SubscribeScoped([this, index = static_cast<int>(i)]
                                                              { OnCellClicked.Raise(index); }));
    }
    // Comes last because the range check counts the cells just built.
    SetSelected(selected);
}

void ProductStripView::SetSelected(int index)
{
    _selected = index >= 0 && index < CellCount() ? index : -1;
    for (size_t i = 0; i < _cells.size(); ++i)
    {
        if (!_cells[i])
            continue;
        Runtime::Transform& cell = _cells[i]->GetTransform();
        for (size_t c = 0; c < cell.ChildCount(); ++c)
        {
            Runtime::GameObject& child = cell.GetChild(c).GetGameObject();
            // The overlay is found by name among the direct children, so one nested deeper would
            // not be switched.
            if (child.Name() == SelectedOverlayName)
                child.SetActive(static_cast<int>(i) == _selected);
        }
    }
}
