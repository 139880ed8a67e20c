/*
 * Makes random identifiers and checks their text form. The check covers length, hyphens and hex
 * digits but not the version or variant, so it also accepts identifiers that NewGuid would not
 * make.
 */
#include "runtime/platform/Guid.h"

#include "runtime/platform/SecureRandom.h"

#include <array>
#include <cctype>

namespace Runtime
{

std::string Guid::NewGuid()
{
    std::array<uint8_t, 16> b;
    SecureRandom::Fill(b);
    // Sets the version nibble to 4 and, in byte 8, the top two bits to 10, so that byte's first
    // digit is 8, 9, a or b.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < b.size(); ++i)
    {
        // Two digits per byte put these hyphens at text positions 8, 13, 18 and 23, the ones
        // IsValid expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

bool Guid::IsValid(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

} // namespace Runtime
