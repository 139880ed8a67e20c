/*
 * Packs a list of strings into one comma-separated string and takes it apart again. Join escapes
 * each string before adding delimiters, so Split can tell a delimiter from a comma in the text by
 * stepping over escaped pairs. Split cuts first and unescapes each piece afterwards.
 */
#include "game/core/data/DelimitedString.h"

namespace Hollowpine::Core::Data
{

namespace
{
// Works left to right and does not rescan inserted text: "//" to "/" turns "///" into "//". The
// searched text must not be empty, or pos would stop advancing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true)
    {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}
} // namespace

std::string DelimitedString::Join(const std::vector<std::string>& strings)
{
    std::string out;
    for (size_t i = 0; i < strings.size(); ++i)
    {
        if (i > 0)
            out += DelimiterChar;
        // Slashes are doubled first; otherwise the slash added before a comma would be doubled
        // too. "a/b,c" becomes "a//b,c", then "a//b/,c".
        out += ReplaceAll(ReplaceAll(strings[i], "/", "//"), ",", "/,");
    }
    return out;
}

std::vector<std::string> DelimitedString::Split(std::string_view source)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    const size_t last = source.empty() ? 0 : source.size() - 1;
    for (size_t i = 0; i < source.size(); ++i)
    {
        if (source[i] == EscapeChar)
        {
            ++i; // the escaped character never ends a piece
            // An escaped pair may end the source, and the continue bypasses the check below, so
            // the last piece is closed here.
            if (i == last)
                pieces.push_back(UnEscapeString(source.substr(start)));
            continue;
        }
        if (source[i] == DelimiterChar)
        {
            pieces.push_back(UnEscapeString(source.substr(start, i - start)));
            start = i + 1;
        }
        if (i == last)
            pieces.push_back(UnEscapeString(source.substr(start)));
    }
    return pieces;
}

std::string DelimitedString::UnEscapeString(std::string_view src)
{
    return ReplaceAll(ReplaceAll(src, "/,", ","), "//", "/");
}

} // namespace Hollowpine::Core::Data
