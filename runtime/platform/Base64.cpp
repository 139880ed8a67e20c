/*
 * Converts bytes to Base64 text and back. Both alphabets share one encoder and one decoder, which
 * take the alphabet or its reverse table as an argument; the public methods choose these and deal
 * with the padding. A decoding failure comes back as a Result without partial bytes.
 */
#include "runtime/platform/Base64.h"

#include <algorithm>
#include <array>

namespace Runtime
{
namespace
{
constexpr char StandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char UrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using ReverseTable = std::array<int8_t, 256>;

// Inverts an alphabet into a table indexed by byte value: in the standard one 'A' gives 0 and '/'
// gives 63, and -1 marks bytes outside it. With 256 entries, no input byte can index past the end.
constexpr ReverseTable MakeReverse(const char* alphabet)
{
    ReverseTable table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr ReverseTable StandardReverse = MakeReverse(StandardAlphabet);
constexpr ReverseTable UrlReverse = MakeReverse(UrlAlphabet);

std::string EncodeWith(ByteSpan bytes, const char* alphabet, bool padded)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. Unpadded output may
    // use fewer.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // Bytes fill a 24-bit group from the top and absent ones stay zero. The single byte 0x4D
        // gives 0x4D0000, whose first two sextets are 19 and 16, so "TQ".
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (n > 1)
            v |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2)
            v |= bytes[i + 2];
        // n bytes take n + 1 characters.
        for (size_t k = 0; k <= n; ++k)
            out += alphabet[(v >> (18 - 6 * k)) & 63];
        if (padded)
            out.append(3 - n, '=');
    }
    return out;
}

// `text` without its padding; a last group of 2 or 3 characters carries 1 or 2 bytes.
Result<Bytes> DecodeWith(std::string_view text, const ReverseTable& reverse)
{
    // One leftover character holds 6 bits, too few for a byte. Past this check each group has 2 to
    // 4 characters, so it yields at least one byte.
    if (text.size() % 4 == 1)
        return Result<Bytes>::Fail("Base64 text has an impossible length");
    Bytes out;
    out.reserve(text.size() / 4 * 3 + 2);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const size_t n = std::min<size_t>(4, text.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < n; ++k)
        {
            const int8_t d = reverse[static_cast<uint8_t>(text[i + k])];
            if (d < 0)
                return Result<Bytes>::Fail("Base64 text has an invalid character at " +
                                           std::to_string(i + k));
            v |= uint32_t(d) << (18 - 6 * k);
        }
        // With n = 2 one byte is real and the mask is 0xFFFF: "TR" gives 0x4D1000 and is refused,
        // while "TQ" gives 0x4D0000 and passes.
        const size_t bytes = n - 1;
        // Unused bits must be zero, so every byte string has exactly one spelling.
        if ((v & (0xFFFFFFu >> (8 * bytes))) != 0)
            return Result<Bytes>::Fail("Base64 text has non-zero padding bits");
        for (size_t k = 0; k < bytes; ++k)
            out.push_back(uint8_t(v >> (16 - 8 * k)));
    }
    return Result<Bytes>::Ok(std::move(out));
}
} // namespace

std::string Base64::Encode(ByteSpan bytes)
{
    return EncodeWith(bytes, StandardAlphabet, true);
}

Result<Bytes> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return Result<Bytes>::Fail("Base64 text length is not a multiple of 4");
    size_t pad = 0;
    // A non-empty text has at least 4 characters here, so looking at the second-last one stays in
    // bounds.
    if (!text.empty() && text.back() == '=')
        pad = text[text.size() - 2] == '=' ? 2 : 1;
    // A '=' anywhere else is left in and refused as an invalid character.
    return DecodeWith(text.substr(0, text.size() - pad), StandardReverse);
}

std::string Base64::EncodeUrl(ByteSpan bytes)
{
    return EncodeWith(bytes, UrlAlphabet, false);
}

Result<Bytes> Base64::DecodeUrl(std::string_view text)
{
    return DecodeWith(text, UrlReverse);
}

} // namespace Runtime
