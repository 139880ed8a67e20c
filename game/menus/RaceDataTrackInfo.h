#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Montaro::Models::Application
{
struct Race;
}

// What the race card tells of a race's track: the lap's length and the ground it is driven on. The
// race records carry neither; the content that knows the tracks answers for them.
enum class GroundMaterial : uint32_t
{
    None = 0,
    Asphalt = 1,
    Dirt = 2,
    Sand = 4,
    Snow = 8,
};

constexpr GroundMaterial operator|(GroundMaterial a, GroundMaterial b)
{
    return static_cast<GroundMaterial>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

struct RaceTrackInfo
{
    float Length = 0.0f; // metres, one lap
    GroundMaterial Material = GroundMaterial::None;
};

// None for a race whose track is not known.
using RaceTrackInfoSource =
    std::function<std::optional<RaceTrackInfo>(const Montaro::Models::Application::Race&)>;

namespace RaceDataTexts
{
// "{0} m" with the whole metres.
std::string Length(float metres);
// The names of the flags it holds, each followed by a space ("Asphalt Dirt ").
std::string Material(GroundMaterial material);
} // namespace RaceDataTexts
