#pragma once

#include "game/models/application/ColorsPalette.h"

#include <map>

namespace Montaro::Models::Application
{

// Every colour, plus the palettes the player picks from.
class Colors
{
public:
    enum class PaletteType
    {
        Body = 0,
        Thruster = 1,
        Font = 2,
    };

    explicit Colors(ColorsPalette allColors) : _allColors(std::move(allColors)) {}

    const ColorData* GetColor(int colorID) const { return _allColors.GetColor(colorID); }
    const ColorData* GetProductIDColor(int productID) const
    {
        return _allColors.GetProductIDColor(productID);
    }
    // Null when no palette of that type was added.
    const ColorsPalette* GetPalette(PaletteType paletteType) const;
    void AddPalette(PaletteType paletteType, ColorsPalette palette);
    const ColorsPalette& AllColors() const { return _allColors; }

private:
    ColorsPalette _allColors;
    std::map<PaletteType, ColorsPalette> _colorsPalettes;
};

} // namespace Montaro::Models::Application
