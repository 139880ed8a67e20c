#pragma once

#include "runtime/math/Color.h"
#include "runtime/math/Random.h"

#include <string>
#include <vector>

namespace Montaro::Models::Catalogues
{

// The car graphics templates, by index. TTemplate is the content's template handle.
template <class TTemplate> class CarCatalog
{
public:
    struct CarCatalogueData
    {
        TTemplate CarGraphics{};
    };

    std::vector<CarCatalogueData> Cars;

    const CarCatalogueData& operator[](int index) const { return Cars.at(static_cast<size_t>(index)); }
    int Count() const { return static_cast<int>(Cars.size()); }
    // -1 for an empty catalogue.
    int GetRandomCarId() const { return Cars.empty() ? -1 : Runtime::Random::Global().Range(0, Count()); }
    const CarCatalogueData* GetRandomCar() const
    {
        int id = GetRandomCarId();
        return id < 0 ? nullptr : &Cars[static_cast<size_t>(id)];
    }
};

// Decal sprites by index: 0 is no decal, 1 the player's number, higher IDs are pictures.
template <class TSprite> class CarDecalCatalogue
{
public:
    static constexpr int ID_NO_DECAL = 0;
    static constexpr int ID_NUMBER_DECAL = 1;

    std::vector<TSprite> Decals;
    const TSprite& operator[](int index) const { return Decals.at(static_cast<size_t>(index)); }
    int Count() const { return static_cast<int>(Decals.size()); }
};

// Roof decoration templates by index: 0 is none.
template <class TTemplate> class CarRoofDecorationCatalogue
{
public:
    static constexpr int ID_NO_ROOF_DECORATION = 0;

    std::vector<TTemplate> Decorations;
    const TTemplate& operator[](int index) const { return Decorations.at(static_cast<size_t>(index)); }
    int Count() const { return static_cast<int>(Decorations.size()); }
};

// Editor colour lists.
class ColorCatalog
{
public:
    struct NamedColor
    {
        std::string Name;
        Runtime::Color Color;
    };
    struct ColorPalette
    {
        std::string Name;
        std::vector<NamedColor> Colors;
    };

    std::vector<ColorPalette> Palettes;

    // "Palletes" is the design's spelling; keep it.
    const std::vector<ColorPalette>& GetAllPalletes() const { return Palettes; }
    const ColorPalette& GetPalette(int index) const { return Palettes.at(static_cast<size_t>(index)); }
    // The colour at that index of palette 0.
    Runtime::Color GetColor(int colorCode) const
    {
        return Palettes.at(0).Colors.at(static_cast<size_t>(colorCode)).Color;
    }
};

} // namespace Montaro::Models::Catalogues
