/*
 * Lists the skins of the car's type, with a colour swatch where one is found, and writes the
 * clicked one back to the car. Cell position and skin index are the same number, so no mapping is
 * needed.
 */
#include "game/menus/CarSkinCustomizationPresenter.h"

#include "game/models/application/CarData.h"
#include "game/models/application/Colors.h"
#include "game/models/application/GameDesignDatabase.h"

#include <string>

using namespace Montaro::Models::Application;

void CarSkinCustomizationPresenter::Fill(std::vector<ProductCell>& cells, int& selected)
{
    const Car* type = _gdd->Cars.Find(_carData->CarID);
    if (!type)
        return;
    const int skin = _carData->Graphics->SkinID();
    // An out-of-range skin leaves the whole list empty, not just unselected.
    if (skin < 0 || skin >= static_cast<int>(type->Skins.size()))
        return;
    const ColorsPalette* body = _gdd->Colors ? _gdd->Colors->GetPalette(Colors::PaletteType::Body) : nullptr;
    for (size_t i = 0; i < type->Skins.size(); ++i)
    {
        ProductCell cell{type->Name + " " + std::to_string(i + 1), std::nullopt,
                         "Skin " + std::to_string(i + 1)};
        // The swatch is the skin's default first colour, not the car's present one; without a
        // palette or a matching entry it stays unset.
        if (body)
            if (const ColorData* color = body->GetColor(type->Skins[i].DefaultColor0))
                cell.Swatch = color->Color;
        cells.push_back(std::move(cell));
    }
    selected = skin;
}

void CarSkinCustomizationPresenter::Choose(int index)
{
    const Car* type = _gdd->Cars.Find(_carData->CarID);
    // With 3 skins, indexes 0 to 2 are accepted and 3 is ignored.
    if (type && index >= 0 && index < static_cast<int>(type->Skins.size()))
        _carData->Graphics->SetSkinID(index);
}
