#pragma once

#include "game/menus/CarPickerPresenter.h"

#include <string>
#include <vector>

namespace Montaro::Models::Application
{
class ItemOnPosition;
}

// Decals or roof items: every one the design data holds. Choosing a new one takes it; choosing the
// current one again moves it to the skin's next position.
class CarItemCustomizationPresenter : public CarPickerPresenter
{
protected:
    // The item ids in sheet order.
    virtual std::vector<int> ItemIDs() const = 0;
    virtual Montaro::Models::Application::ItemOnPosition& Item() const = 0;
    // How many positions the car's skin offers (0 when unknown).
    virtual int Positions() const = 0;
    virtual std::string Label(int id) const = 0;

    void Fill(std::vector<ProductCell>& cells, int& selected) override;
    void Choose(int index) override;

    int _positions = 0;
};

class CarDecalsCustomizationPresenter : public CarItemCustomizationPresenter
{
protected:
    std::vector<int> ItemIDs() const override;
    Montaro::Models::Application::ItemOnPosition& Item() const override;
    int Positions() const override;
    std::string Label(int id) const override { return "Decal " + std::to_string(id); }
};

class CarRoofCustomizationPresenter : public CarItemCustomizationPresenter
{
protected:
    std::vector<int> ItemIDs() const override;
    Montaro::Models::Application::ItemOnPosition& Item() const override;
    int Positions() const override;
    std::string Label(int id) const override { return "Roof " + std::to_string(id); }
};
