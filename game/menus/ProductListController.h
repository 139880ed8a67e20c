#pragma once

#include "game/menus/IProductListView.h"
#include "game/menus/ProductListItemView.h"
#include "game/menus/components/ListController.h"

#include <vector>

// The pickers' list: the products of a scrolling list, several to a row, the selected one framed.
// A chosen item is reported through OnCellClicked with its data index.
class ProductListController : public ListController<ProductListItemView, ProductCell>, public IProductListView
{
public:
    void SetCells(const std::vector<ProductCell>& cells, int selected) override;
    void SetSelected(int index) override;

    int CellCount() const { return static_cast<int>(Data().size()); }
    int Selected() const { return _selected; }

    void Awake() override;

protected:
    void SetCellData(ProductListItemView& cell, const std::vector<ProductCell>& data, int first) override;
    void OnCellSelect(ProductListItemView&, const ProductCell&) override {}

private:
    int _selected = -1;
    Runtime::ScopedSubscription _chosen;
};
