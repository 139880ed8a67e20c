#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Montaro::Server
{
// The track IDs the game knows: the race IDs of the design tables' Races sheet, each with its track
// variant. The server links none of the game, so this is a small reading of that one sheet (plain
// comma-separated lines, header names the columns, no quoting, as the game's own reader expects).
class TrackCatalog
{
public:
    static constexpr const char* RacesSheetId = "1359388060";

    // Throws std::runtime_error with a message when the sheet is missing or unreadable.
    static TrackCatalog FromText(std::string_view csv);
    static TrackCatalog FromFolder(const std::filesystem::path& folder);
    // The built-in sheets: content/SpreadsheetsData beside the program, else under the working folder.
    static std::filesystem::path DefaultFolder(const std::filesystem::path& programPath);

    bool Contains(uint32_t trackId) const { return _variants.contains(trackId); }
    std::optional<uint32_t> VariantOf(uint32_t trackId) const;
    size_t Size() const { return _variants.size(); }
    const std::map<uint32_t, uint32_t>& Tracks() const { return _variants; }
    // The track scene a race is driven on (the sheet's Map column; empty without one).
    std::string MapOf(uint32_t trackId) const;

private:
    std::map<uint32_t, uint32_t> _variants;
    std::map<uint32_t, std::string> _maps;
};
} // namespace Montaro::Server
