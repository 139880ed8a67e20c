/*
 * Reads the Races sheet into two maps keyed by track ID, one for the variant and one for the map
 * name, and answers lookups from them. FromFolder finds the file and hands its text to FromText,
 * which locates the columns by header name and then checks row by row. Loading is strict: a short
 * row, a bad number or a repeated ID throws, so no partly filled catalog is returned.
 */
#include "server/content/TrackCatalog.h"
#include "runtime/platform/ParseWhole.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Montaro::Server
{
namespace
{
// Empty pieces are kept, so column positions stay aligned: "a,,b" gives three pieces, and empty
// text gives one empty piece, which is why the caller may use front() unchecked. The pieces are
// views into the input, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        out.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return out;
        start = end + 1;
    }
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

uint32_t ParseId(std::string_view cell, size_t line)
{
    cell = Trim(cell);
    // A leading plus sign is accepted, so "+7" reads as 7.
    if (!cell.empty() && cell.front() == '+')
        cell.remove_prefix(1);
    const std::optional<uint32_t> v = Runtime::ParseWhole<uint32_t>(cell);
    // The line argument counts from zero, so one is added to match what an editor shows.
    if (!v)
        throw std::runtime_error("Races sheet line " + std::to_string(line + 1) + ": \"" + std::string(cell) +
                                 "\" is not a track number");
    return *v;
}
} // namespace

TrackCatalog TrackCatalog::FromText(std::string_view csv)
{
    // The copy owns the characters that the lines and cells below point into, so it has to stay
    // alive and unchanged until the loop is done. Removing the carriage returns first makes
    // Windows line ends work.
    std::string text(csv);
    std::erase(text, '\r');
    const auto lines = Split(text, '\n');
    const auto header = Split(lines.front(), ',');
    // Only the ID column is required. Without a variant column each track gets variant 0, and
    // without a Map column no map names are stored. If a name occurs twice in the header, the
    // later column is used.
    std::optional<size_t> idColumn, variantColumn, mapColumn;
    for (size_t i = 0; i < header.size(); ++i)
    {
        const auto name = Trim(header[i]);
        if (name == "ID")
            idColumn = i;
        else if (name == "MapVariant" || name == "TrackVariant")
            variantColumn = i;
        else if (name == "Map")
            mapColumn = i;
    }
    if (!idColumn)
        throw std::runtime_error("Races sheet has no ID column");

    TrackCatalog catalog;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        if (Trim(lines[i]).empty())
            continue;
        const auto cells = Split(lines[i], ',');
        // Only the columns actually read must be present, so a row may stop early after the last
        // of them.
        if (cells.size() <= *idColumn || (variantColumn && cells.size() <= *variantColumn) ||
            (mapColumn && cells.size() <= *mapColumn))
            throw std::runtime_error("Races sheet line " + std::to_string(i + 1) + " has too few cells");
        const uint32_t id = ParseId(cells[*idColumn], i);
        const uint32_t variant = variantColumn ? ParseId(cells[*variantColumn], i) : 0;
        // emplace does not replace an existing entry; its false result is what reveals a repeated
        // ID.
        if (!catalog._variants.emplace(id, variant).second)
            throw std::runtime_error("Races sheet lists track " + std::to_string(id) + " twice");
        if (mapColumn)
            catalog._maps.emplace(id, std::string(Trim(cells[*mapColumn])));
    }
    if (catalog._variants.empty())
        throw std::runtime_error("Races sheet lists no track");
    return catalog;
}

TrackCatalog TrackCatalog::FromFolder(const std::filesystem::path& folder)
{
    // The first name that opens decides. If its content is bad, the exception from FromText goes
    // to the caller and the second name is not tried.
    for (const auto& name : {std::string(RacesSheetId), std::string(RacesSheetId) + ".csv"})
    {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in)
            continue;
        std::ostringstream s;
        s << in.rdbuf();
        return FromText(s.str());
    }
    throw std::runtime_error("no Races sheet (" + std::string(RacesSheetId) + ") in " + folder.string());
}

std::filesystem::path TrackCatalog::DefaultFolder(const std::filesystem::path& programPath)
{
    std::error_code ec;
    const auto beside =
        std::filesystem::weakly_canonical(programPath, ec).parent_path() / "content" / "SpreadsheetsData";
    if (!ec && std::filesystem::is_directory(beside))
        return beside;
    return std::filesystem::path("content") / "SpreadsheetsData";
}

std::string TrackCatalog::MapOf(uint32_t trackId) const
{
    // The empty string covers both an unknown track and a sheet without map names; Contains tells
    // the two apart.
    auto it = _maps.find(trackId);
    return it == _maps.end() ? std::string() : it->second;
}

std::optional<uint32_t> TrackCatalog::VariantOf(uint32_t trackId) const
{
    // Variant 0 is a valid answer, so an unknown track has to be reported as nullopt instead.
    auto it = _variants.find(trackId);
    if (it == _variants.end())
        return std::nullopt;
    return it->second;
}
} // namespace Montaro::Server
