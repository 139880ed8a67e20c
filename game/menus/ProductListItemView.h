#pragma once

#include "game/menus/IProductListView.h"
#include "game/menus/components/ListItemSelector.h"
#include "game/menus/components/ListItemView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <vector>

// One row of a product list: one item per column, each a button showing a product's swatch, picture
// or caption and, while it is the selected product, its "Selected" frame. Columns past the end of the
// data are hidden.
class ProductListItemView : public ListItemView
{
public:
    static constexpr const char* SelectedOverlayName = "Selected";

    // The template adds the row's items in column order; the selector on the item's object reports
    // its column.
    void AddItem(ListItemSelector& selector, Runtime::UI::Image* face, Runtime::UI::Text* caption,
                 Runtime::GameObject* selectedOverlay);

    // Shows data[first + column] in each column; `selected` is a data index (-1 for none).
    void SetItems(const std::vector<ProductCell>& data, int first, int selected);
    int First() const { return _first; }

private:
    struct Item
    {
        Runtime::Ref<Runtime::GameObject> Root;
        Runtime::Ref<Runtime::UI::Image> Face;
        Runtime::Ref<Runtime::UI::Text> Caption;
        Runtime::Ref<Runtime::GameObject> SelectedOverlay;
        Runtime::Color FaceColor;
    };
    std::vector<Item> _items;
    std::vector<Runtime::ScopedSubscription> _selections;
    int _first = 0;
};
