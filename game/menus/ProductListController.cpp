/*
 * Keeps the selected index beside the list's data and hands it to each row as the row is bound.
 */
#include "game/menus/ProductListController.h"

void ProductListController::Awake()
{
    _chosen =
        OnCellSelected.SubscribeScoped([this](int index, const ProductCell&) { OnCellClicked.Raise(index); });
}

void ProductListController::SetCells(const std::vector<ProductCell>& cells, int selected)
{
    // Checked against the new cells, since CellCount still counts the old data, and stored before
    // SetData so that rows bound from there on see it.
    _selected = selected >= 0 && selected < static_cast<int>(cells.size()) ? selected : -1;
    SetData(cells);
}

void ProductListController::SetSelected(int index)
{
    _selected = index >= 0 && index < CellCount() ? index : -1;
    RebindVisibleCells();
}

void ProductListController::SetCellData(ProductListItemView& cell, const std::vector<ProductCell>& data,
                                        int first)
{
    cell.SetItems(data, first, _selected);
}
