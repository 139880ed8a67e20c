/*
 * Looks up a car's skin, reads which tabs it allows, and applies a click on an item. The functions
 * keep no state of their own; they work on the objects passed in.
 */
#include "game/menus/CarCustomization.h"

#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/ItemOnPosition.h"

namespace CarCustomization
{
using namespace Montaro::Models::Application;

const CarSkin* CurrentSkin(const GameDesignDatabase& gdd, const CarData& car)
{
    const Car* type = gdd.Cars.Find(car.CarID);
    if (!type || !car.Graphics)
        return nullptr;
    const int skin = car.Graphics->SkinID();
    if (skin < 0 || skin >= static_cast<int>(type->Skins.size()))
        return nullptr;
    // The pointer leads into the type's own Skins vector, so it is valid only while that vector is
    // unchanged.
    return &type->Skins[static_cast<size_t>(skin)];
}

std::array<bool, TabCount> UsableTabs(const CarSkin& skin)
{
    // The order must follow MainTab, since the window view indexes the result by tab.
    return {true, skin.UseColor0, skin.UseColor1, skin.UseColor2, skin.UseDecals, skin.UseRoofItems};
}

void ChooseItem(ItemOnPosition& item, int chosenID, int positions)
{
    if (item.ID() != chosenID)
    {
        item.SetID(chosenID);
        return;
    }
    // With 3 positions, repeated clicks go 0, 1, 2, 0; with 0 positions the result is 0.
    const int next = item.Position() + 1;
    item.SetPosition(next >= positions ? 0 : next);
}

} // namespace CarCustomization
