#pragma once

#include "game/menus/CarPickerPresenter.h"

// The skins of the car's type; choosing one sets the car's skin.
class CarSkinCustomizationPresenter : public CarPickerPresenter
{
protected:
    void Fill(std::vector<ProductCell>& cells, int& selected) override;
    void Choose(int index) override;
};
