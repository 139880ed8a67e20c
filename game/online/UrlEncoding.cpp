/*
 * Escapes a value byte by byte, reserving three output bytes for each input byte because that is
 * the longest result.
 */
#include "game/online/UrlEncoding.h"

namespace UrlEncoding
{
std::string EscapeDataString(std::string_view value)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char ch : value)
    {
        // Made unsigned so the shift and mask index Hex correctly: 0xC3 picks entries 12 and 3,
        // giving "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved)
            out += ch;
        else
        {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}
} // namespace UrlEncoding
