#include "game/menus/UserProfileName.h"

#include <cstdint>

namespace UserProfileName
{
namespace
{
bool IsControl(uint32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

// One code point from text[i]; its byte length, or 0 for a malformed, overlong or surrogate sequence.
size_t Next(std::string_view text, size_t i, uint32_t& cp)
{
    const auto b0 = static_cast<uint8_t>(text[i]);
    size_t n = 0;
    uint32_t min = 0;
    if (b0 < 0x80)
        cp = b0, n = 1;
    else if ((b0 & 0xE0) == 0xC0)
        cp = b0 & 0x1Fu, n = 2, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        cp = b0 & 0x0Fu, n = 3, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        cp = b0 & 0x07u, n = 4, min = 0x10000;
    else
        return 0;
    if (i + n > text.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
    {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
} // namespace

std::optional<std::string> Clean(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        uint32_t cp = 0;
        const size_t length = Next(text, i, cp);
        if (length == 0)
            return std::nullopt;
        if (!IsControl(cp))
        {
            out.append(text.substr(i, length));
            ++count;
        }
        i += length;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const size_t last = out.find_last_not_of(' ');
    count -= first + (out.size() - 1 - last);
    if (count > MaxCodePoints)
        return std::nullopt;
    return out.substr(first, last - first + 1);
}
} // namespace UserProfileName
