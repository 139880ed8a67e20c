/*
 * Keeps the process-wide table of layer names and turns names into indices and bit masks. Lookups
 * and changes share one table, built from the defaults on first use and accessed without a lock.
 */
#include "runtime/core/LayerMask.h"

#include <array>

namespace Runtime
{

namespace
{
std::array<std::string, LayerMask::LAYER_COUNT> DefaultNames()
{
    std::array<std::string, LayerMask::LAYER_COUNT> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::LAYER_COUNT>& Names()
{
    static std::array<std::string, LayerMask::LAYER_COUNT> names = DefaultNames();
    return names;
}
} // namespace

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames)
{
    // With the default names, "Water" and "UI" give (1 << 4) | (1 << 5) = 48.
    uint32_t mask = 0;
    for (std::string_view name : layerNames)
    {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them, layer 3 by default.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < LAYER_COUNT; ++i)
    {
        if (names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= LAYER_COUNT)
        return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= LAYER_COUNT)
        return false;
    auto& names = Names();
    if (!name.empty())
    {
        // Clearing comes before the assignment, so giving a layer the name it already has leaves
        // that name in place.
        for (auto& other : names)
        {
            if (other == name)
                other.clear();
        }
    }
    names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

void LayerMask::ResetLayerNames()
{
    Names() = DefaultNames();
}

} // namespace Runtime
