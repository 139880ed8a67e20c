/*
 * Maps the columns of one row to consecutive data indices, for display and for clicks alike.
 * AddItem registers the columns once, and SetItems can then move the row to another part of the
 * data.
 */
#include "game/menus/ProductListItemView.h"

#include "runtime/core/GameObject.h"

void ProductListItemView::AddItem(ListItemSelector& selector, Runtime::UI::Image* face,
                                  Runtime::UI::Text* caption, Runtime::GameObject* selectedOverlay)
{
    selector.Index = static_cast<int>(_items.size());
    // The face's own colour is remembered because SetItems overwrites it; white stands in when
    // there is no face.
    _items.push_back(Item{&selector.GetGameObject(), face, caption, selectedOverlay,
                          face ? face->GetColor() : Runtime::Color{1, 1, 1, 1}});
    // Reads _first at the time of the click, so the subscription stays right after the row is
    // refilled: with _first 6, column 2 reports 8.
    _selections.push_back(
        selector.OnSelected.SubscribeScoped([this](int column) { Selected(_first + column); }));
}

void ProductListItemView::SetItems(const std::vector<ProductCell>& data, int first, int selected)
{
    _first = first;
    for (size_t column = 0; column < _items.size(); ++column)
    {
        Item& item = _items[column];
        Runtime::GameObject* root = item.Root.Get();
        if (!root)
            continue;
        const size_t index = static_cast<size_t>(first) + column;
        // With 8 products and first 6, columns 0 and 1 show products 6 and 7, and column 2 is
        // hidden.
        root->SetActive(index < data.size());
        if (index >= data.size())
            continue;
        const ProductCell& cell = data[index];
        root->SetName(cell.Name);
        if (Runtime::UI::Image* face = item.Face.Get())
        {
            face->SetSprite(cell.Picture);
            // White leaves a picture untinted; without one the swatch is used, then the remembered
            // colour.
            face->SetColor(cell.Picture ? Runtime::Color{1, 1, 1, 1} : cell.Swatch.value_or(item.FaceColor));
        }
        if (Runtime::UI::Text* caption = item.Caption.Get())
        {
            caption->SetText(cell.Label);
            caption->GetGameObject().SetActive(!cell.Label.empty());
        }
        if (Runtime::GameObject* overlay = item.SelectedOverlay.Get())
            overlay->SetActive(static_cast<int>(index) == selected);
    }
}
