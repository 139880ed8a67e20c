/*
 * Fills cells from the ids of a design-data table and turns a click back into an id by its
 * position. The shared class holds that flow, while the decal and roof classes supply the ids, the
 * item being edited and the number of positions. Fill and Choose call ItemIDs separately, so its
 * order must stay the same between them.
 */
#include "game/menus/CarItemCustomizationPresenter.h"

#include "game/menus/CarCustomization.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"

using namespace Montaro::Models::Application;

void CarItemCustomizationPresenter::Fill(std::vector<ProductCell>& cells, int& selected)
{
    const std::vector<int> ids = ItemIDs();
    selected = -1;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        cells.push_back(ProductCell{Label(ids[i]), std::nullopt, Label(ids[i])});
        // Without a known skin no cell is marked, even if the item's id is in the list.
        if (ids[i] == Item().ID() && CarCustomization::CurrentSkin(*_gdd, *_carData))
            selected = static_cast<int>(i);
    }
    _positions = Positions();
}

void CarItemCustomizationPresenter::Choose(int index)
{
    const std::vector<int> ids = ItemIDs();
    if (index < 0 || index >= static_cast<int>(ids.size()))
        return;
    // With ids 4, 7 and 9, index 1 chooses 7; if 7 is already the current item, its position
    // advances instead.
    CarCustomization::ChooseItem(Item(), ids[static_cast<size_t>(index)], Positions());
}

std::vector<int> CarDecalsCustomizationPresenter::ItemIDs() const
{
    std::vector<int> ids;
    for (const auto& entry : _gdd->CarDecals)
        ids.push_back(entry.first);
    return ids;
}

ItemOnPosition& CarDecalsCustomizationPresenter::Item() const
{
    return *_carData->Graphics->Decal;
}

int CarDecalsCustomizationPresenter::Positions() const
{
    const CarSkin* skin = CarCustomization::CurrentSkin(*_gdd, *_carData);
    // Zero makes ChooseItem put the item at position 0 when the current one is clicked again.
    return skin ? skin->DecalPositions : 0;
}

std::vector<int> CarRoofCustomizationPresenter::ItemIDs() const
{
    std::vector<int> ids;
    for (const auto& entry : _gdd->CarRoofItems)
        ids.push_back(entry.first);
    return ids;
}

ItemOnPosition& CarRoofCustomizationPresenter::Item() const
{
    // A reference into the car itself, so ChooseItem edits it in place.
    return *_carData->Graphics->RoofItem;
}

int CarRoofCustomizationPresenter::Positions() const
{
    const CarSkin* skin = CarCustomization::CurrentSkin(*_gdd, *_carData);
    return skin ? skin->RoofItemPositions : 0;
}
