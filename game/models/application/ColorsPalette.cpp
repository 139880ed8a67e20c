/*
 * Stores colours by ID together with an index from product ID to colour ID, so that both lookups
 * end in the same map. AddColor fills the two side by side, and both lookups fall back to colour
 * 0.
 */
#include "game/models/application/ColorsPalette.h"

#include <stdexcept>
#include <string>

namespace Montaro::Models::Application
{

const ColorData* ColorsPalette::GetColor(int colorID) const
{
    // IDs at or above the count give colour 0 even when stored: IDs 0, 1 and 5 make a count of 3,
    // so 5 yields colour 0.
    if (colorID < static_cast<int>(_colors.Count()))
        if (const ColorData* c = _colors.Find(colorID))
            return c;
    return _colors.Find(0);
}

const ColorData* ColorsPalette::GetProductIDColor(int productID) const
{
    auto it = _productIDColors.find(productID);
    if (it != _productIDColors.end())
        return _colors.Find(it->second);
    return _colors.Find(0);
}

void ColorsPalette::AddColor(const ColorData& color)
{
    // Both checks come before either insert, so a repeat leaves the palette unchanged.
    if (_colors.Contains(color.ID))
        throw std::invalid_argument("colour ID " + std::to_string(color.ID) + " is already in the palette");
    if (_productIDColors.contains(color.ProductID))
        throw std::invalid_argument("colour product ID " + std::to_string(color.ProductID) +
                                    " is already in the palette");
    _colors.Add(color.ID, color);
    _productIDColors.emplace(color.ProductID, color.ID);
}

std::vector<int> ColorsPalette::GetProductIDs() const
{
    std::vector<int> ids;
    ids.reserve(_colors.Count());
    for (const auto& [id, color] : _colors)
        ids.push_back(color.ProductID);
    return ids;
}

} // namespace Montaro::Models::Application
