/*
 * Turns a palette into swatch cells and stores the clicked cell's index in the slot given by
 * Slot(). Both methods dereference the car and its Graphics, so a car must be set before they run.
 */
#include "game/menus/CarColorCustomizationPresenter.h"

#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"

#include <string>

using namespace Montaro::Models::Application;

namespace
{
// Slots other than 0 and 1 read Color2, matching the fallback in Choose.
int ColorOf(const CarGraphics& graphics, int slot)
{
    return slot == 0 ? graphics.Color0() : slot == 1 ? graphics.Color1() : graphics.Color2();
}
} // namespace

void CarColorCustomizationPresenter::Fill(std::vector<ProductCell>& cells, int& selected)
{
    const ColorsPalette* palette = _gdd->Colors ? _gdd->Colors->GetPalette(Palette()) : nullptr;
    if (!palette)
        return;
    for (const auto& entry : palette->GetAllColors())
        cells.push_back(ProductCell{"", entry.second.Color, "Colour " + std::to_string(cells.size() + 1)});
    const int current = ColorOf(*_carData->Graphics, Slot());
    // With 8 cells, a stored 7 selects the last one, while 8 or -1 selects nothing.
    selected = current >= 0 && current < static_cast<int>(cells.size()) ? current : -1;
}

void CarColorCustomizationPresenter::Choose(int index)
{
    CarGraphics& graphics = *_carData->Graphics;
    if (Slot() == 0)
        graphics.SetColor0(index);
    else if (Slot() == 1)
        graphics.SetColor1(index);
    else
        graphics.SetColor2(index);
}
