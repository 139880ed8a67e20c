/*
 * Cleans a name in one pass: each code point is decoded and checked, control characters are
 * skipped and the rest is copied byte for byte. Trimming and the length limit come after the pass,
 * so spaces that stood behind a removed character are trimmed too, and removed characters do not
 * count.
 */
#include "runtime/platform/DisplayName.h"

#include <cstdint>

namespace Runtime::DisplayName
{
namespace
{
bool IsControl(uint32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

// Decodes one code point; false for malformed, overlong or surrogate sequences.
bool Next(std::string_view text, size_t& i, uint32_t& cp, size_t& length)
{
    // Reads without a bounds check, so the caller must keep i below text.size().
    const auto b0 = static_cast<uint8_t>(text[i]);
    size_t n;
    uint32_t min;
    if (b0 < 0x80)
    {
        cp = b0, n = 1, min = 0;
    }
    else if ((b0 & 0xE0) == 0xC0)
    {
        cp = b0 & 0x1F, n = 2, min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        cp = b0 & 0x0F, n = 3, min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        cp = b0 & 0x07, n = 4, min = 0x10000;
    }
    else
        return false;
    if (i + n > text.size())
        return false;
    for (size_t k = 1; k < n; ++k)
    {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min is the smallest value that needs n bytes, so a lower one is an overlong form: C0 80
    // decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    length = n;
    return true;
}
} // namespace

std::optional<std::string> Clean(std::string_view text, size_t maxCodePoints)
{
    std::string out;
    out.reserve(text.size());
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        uint32_t cp = 0;
        size_t length = 0;
        if (!Next(text, i, cp, length))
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
    // Each trimmed space is one byte and one code point, so byte offsets can be taken off the
    // count. "  Zoë " has 6 code points in 7 bytes; 2 leading and 1 trailing go, leaving 3.
    count -= first + (out.size() - 1 - last);
    if (count > maxCodePoints)
        return std::nullopt;
    return out.substr(first, last - first + 1);
}
} // namespace Runtime::DisplayName
