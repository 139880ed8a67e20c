#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Runtime
{

// A set of layers (bit i = layer i). Layer names form one table of 32 entries that content sets at
// start-up; unnamed layers read "".
struct LayerMask
{
    static constexpr int LAYER_COUNT = 32;

    uint32_t Value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t value) : Value(value) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer)
    {
        return layer >= 0 && layer < LAYER_COUNT ? LayerMask(1u << layer) : LayerMask();
    }

    constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < LAYER_COUNT && (Value >> layer) & 1u;
    }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(Value | other.Value); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(Value & other.Value); }
    constexpr LayerMask operator~() const { return LayerMask(~Value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // The mask of the named layers; unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // False for an index outside 0..31. Names are unique: giving a name to a second layer clears it on
    // the first.
    static bool SetLayerName(int layer, std::string name);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void ResetLayerNames();
};

} // namespace Runtime
