/*
 * Keeps the edits in a map keyed by layout and button, and converts them to and from one line of
 * text. Set is the single way in for edits, from Parse too, so stored values stay within the
 * limits and identity edits take no space. Parse checks each entry by itself, so a bad one costs
 * only that entry.
 */
#include "game/controls/OnScreenLayoutEdits.h"

#include "game/controls/StoredEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

// Compared as exact text: changing it makes Parse drop edits saved under the old value.
constexpr std::string_view Version = "1";
// Bounds what a damaged store can make the game keep.
constexpr size_t MaxNameLength = 48;
// Inclusive, so Parse accepts indices 0 to 64.
constexpr int MaxLayout = 64;

// The allowed characters leave out ; / = and , because those separate the parts of the stored
// text.
bool ValidName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNameLength)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_';
                       });
}

// The whole text must be a number, so "12x" fails; from_chars also accepts "inf" and "nan", which
// isfinite turns away.
bool ParseFloat(std::string_view text, float& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// to_chars ignores the locale and writes the shortest text that reads back as the same float, so
// saving and loading does not shift a button.
std::string Number(float value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

OnScreenLayoutEdits::Edit OnScreenLayoutEdits::Get(int layout, std::string_view button) const
{
    const auto found = _edits.find(std::pair{layout, std::string(button)});
    return found == _edits.end() ? Edit{} : found->second;
}

void OnScreenLayoutEdits::Set(int layout, std::string_view button, Edit edit)
{
    edit.offset.x = std::clamp(edit.offset.x, -MaxOffset, MaxOffset);
    edit.offset.y = std::clamp(edit.offset.y, -MaxOffset, MaxOffset);
    edit.scale = std::clamp(edit.scale, MinScale, MaxScale);
    std::pair key{layout, std::string(button)};
    // Compared after clamping, so the check sees the value that would be stored.
    if (edit == Edit{})
        _edits.erase(key);
    else
        _edits[std::move(key)] = edit;
}

void OnScreenLayoutEdits::ResetLayout(int layout)
{
    std::erase_if(_edits, [layout](const auto& entry) { return entry.first.first == layout; });
}

std::string OnScreenLayoutEdits::Serialize() const
{
    std::string text(Version);
    // The map is sorted by layout, then name, so equal edits give equal text.
    for (const auto& [key, edit] : _edits)
    {
        text += ';' + std::to_string(key.first) + '/' + key.second + '=' + Number(edit.offset.x) + ',' +
                Number(edit.offset.y) + ',' + Number(edit.scale);
    }
    return text;
}

OnScreenLayoutEdits OnScreenLayoutEdits::Parse(std::string_view text, std::vector<std::string>& problems)
{
    OnScreenLayoutEdits edits;
    std::string found;
    const auto entries = StoredEntries(text, Version, found);
    if (!entries)
    {
        problems.push_back("layout edits of version \"" + found +
                           "\" are not readable here; the layouts stay as built");
        return edits;
    }
    for (const std::string_view entry : *entries)
    {
        const size_t slash = entry.find('/');
        const size_t equals = entry.find('=');
        // Without '=' the search starts at the end and finds nothing, which leaves both commas
        // npos. For "0/Fire=12.5,-40,1.25" the slash is at 1, '=' at 6 and the commas at 11 and
        // 15.
        const size_t comma1 = entry.find(',', equals == std::string_view::npos ? entry.size() : equals);
        const size_t comma2 = comma1 == std::string_view::npos ? comma1 : entry.find(',', comma1 + 1);
        int layout = -1;
        Edit edit;
        // The position checks come first because the substr calls below rely on them. A missing or
        // overflowing layout number leaves layout at -1, which the range check rejects.
        const bool ok =
            slash != std::string_view::npos && equals != std::string_view::npos && slash < equals &&
            comma2 != std::string_view::npos &&
            std::from_chars(entry.data(), entry.data() + slash, layout).ptr == entry.data() + slash &&
            layout >= 0 && layout <= MaxLayout && ValidName(entry.substr(slash + 1, equals - slash - 1)) &&
            ParseFloat(entry.substr(equals + 1, comma1 - equals - 1), edit.offset.x) &&
            ParseFloat(entry.substr(comma1 + 1, comma2 - comma1 - 1), edit.offset.y) &&
            ParseFloat(entry.substr(comma2 + 1), edit.scale);
        if (!ok)
        {
            problems.push_back("unusable layout edit \"" + std::string(entry.substr(0, 80)) + "\"");
            continue;
        }
        // Set clamps the numbers, and for a repeated button the last entry wins.
        edits.Set(layout, entry.substr(slash + 1, equals - slash - 1), edit);
    }
    return edits;
}
