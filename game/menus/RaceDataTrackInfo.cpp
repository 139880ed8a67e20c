/*
 * Turns a track's length and ground flags into the texts of the race card.
 */
#include "game/menus/RaceDataTrackInfo.h"

#include <cmath>
#include <utility>

namespace RaceDataTexts
{
std::string Length(float metres)
{
    // Zero, negative and non-finite lengths give "0 m"; 1234.5 rounds away from zero to "1235 m".
    const long whole = std::isfinite(metres) && metres > 0.0f ? std::lround(metres) : 0;
    return std::to_string(whole) + " m";
}

std::string Material(GroundMaterial material)
{
    static constexpr std::pair<GroundMaterial, const char*> Names[] = {
        {GroundMaterial::Asphalt, "Asphalt"},
        {GroundMaterial::Dirt, "Dirt"},
        {GroundMaterial::Sand, "Sand"},
        {GroundMaterial::Snow, "Snow"},
    };
    std::string text;
    // Names follow the table's order: Dirt | Snow is 10 and gives "Dirt Snow ", while None gives
    // an empty string.
    for (const auto& [flag, name] : Names)
        if ((static_cast<uint32_t>(material) & static_cast<uint32_t>(flag)) != 0)
            text += std::string(name) + " ";
    return text;
}
} // namespace RaceDataTexts
