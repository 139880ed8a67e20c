#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/models/application/ColorData.h"

#include <unordered_map>
#include <vector>

namespace Montaro::Models::Application
{

// Colours of one palette by ID, in insertion order, also reachable by product ID.
class ColorsPalette
{
public:
    using ColorMap = Hollowpine::Core::Data::OrderedMap<int, ColorData>;

    size_t Count() const { return _colors.Count(); }
    // The colour with that ID when colorID < Count, else colour 0; null only when the palette has
    // no colour 0.
    const ColorData* GetColor(int colorID) const;
    // The colour of that product, else colour 0.
    const ColorData* GetProductIDColor(int productID) const;
    const ColorMap& GetAllColors() const { return _colors; }
    // Both the ID and the product ID must be new in this palette (throws otherwise).
    void AddColor(const ColorData& color);
    std::vector<int> GetProductIDs() const;

    auto begin() const { return _colors.begin(); }
    auto end() const { return _colors.end(); }

private:
    ColorMap _colors;
    std::unordered_map<int, int> _productIDColors; // product ID -> colour ID
};

} // namespace Montaro::Models::Application
