/*
 * Checks the version in front of the first ';' and splits the rest. The returned views point into
 * text, so its characters must outlive them.
 */
#include "game/controls/StoredEntries.h"

std::optional<std::vector<std::string_view>> StoredEntries(std::string_view text, std::string_view version,
                                                           std::string& found)
{
    const size_t versionEnd = text.find(';');
    // Without a ';' the whole text is the version, so a bare matching version gives an empty list,
    // not nullopt.
    const std::string_view carried = text.substr(0, versionEnd);
    if (carried != version)
    {
        found = std::string(carried.substr(0, 16));
        return std::nullopt;
    }
    std::vector<std::string_view> entries;
    std::string_view rest =
        versionEnd == std::string_view::npos ? std::string_view{} : text.substr(versionEnd + 1);
    while (!rest.empty())
    {
        const size_t end = rest.find(';');
        if (end != 0)
            entries.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return entries;
}
