#pragma once

#include "game/menus/CarPickerPresenter.h"
#include "game/models/application/Colors.h"

// One palette for one of the car's colour slots; choosing entry i writes i into that slot.
class CarColorCustomizationPresenter : public CarPickerPresenter
{
protected:
    virtual Montaro::Models::Application::Colors::PaletteType Palette() const = 0;
    virtual int Slot() const = 0;

    void Fill(std::vector<ProductCell>& cells, int& selected) override;
    void Choose(int index) override;
};

// The body's first or second colour.
class CarBodyColorCustomizationPresenter : public CarColorCustomizationPresenter
{
public:
    explicit CarBodyColorCustomizationPresenter(int colorSlot = 0) : _colorSlot(colorSlot) {}

protected:
    Montaro::Models::Application::Colors::PaletteType Palette() const override
    {
        return Montaro::Models::Application::Colors::PaletteType::Body;
    }
    int Slot() const override { return _colorSlot; }

private:
    int _colorSlot; // 0 or 1, set on the scene object
};

// The thrusters' colour (slot 2).
class CarThrusterColorCustomizationPresenter : public CarColorCustomizationPresenter
{
protected:
    Montaro::Models::Application::Colors::PaletteType Palette() const override
    {
        return Montaro::Models::Application::Colors::PaletteType::Thruster;
    }
    int Slot() const override { return 2; }
};
