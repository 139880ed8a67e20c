#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Montaro::Models::Application
{

// What a product unlocks. Numbers are stored in the sheets; keep them.
enum class ProductType
{
    Car = 0,
    CarSkin = 1,
    CarBodyColor = 2,
    CarDecal = 3,
    CarDecorations = 4,
    AvatarFontColor = 5,
    AvatarFont = 6,
    AvatarBG = 7,
    Race = 8,
};

inline std::span<const std::string_view> CsvEnumNames(ProductType)
{
    static constexpr std::array<std::string_view, 9> names = {
        "Car",        "CarSkin",  "CarBodyColor", "CarDecal", "CarDecorations", "AvatarFontColor",
        "AvatarFont", "AvatarBG", "Race"};
    return names;
}

} // namespace Montaro::Models::Application
