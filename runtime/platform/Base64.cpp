#include "runtime/platform/Base64.h"

#include <array>

namespace Runtime
{
namespace
{
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse()
{
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto Reverse = MakeReverse();
} // namespace

std::string Base64::Encode(ByteSpan bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1)
    {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += "==";
    }
    else if (rest == 2)
    {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Result<Bytes> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return Result<Bytes>::Fail("Base64 text length is not a multiple of 4");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        bool last = i + 4 == text.size();
        int pad = 0;
        if (last && text[i + 3] == '=')
            pad = text[i + 2] == '=' ? 2 : 1;
        uint32_t v = 0;
        for (int k = 0; k < 4 - pad; ++k)
        {
            int8_t d = Reverse[static_cast<uint8_t>(text[i + k])];
            if (d < 0)
                return Result<Bytes>::Fail("Base64 text has an invalid character at " +
                                           std::to_string(i + k));
            v |= uint32_t(d) << (18 - 6 * k);
        }
        out.push_back(uint8_t(v >> 16));
        if (pad == 2)
        {
            if ((v & 0xFFFF) != 0)
                return Result<Bytes>::Fail("Base64 text has non-zero padding bits");
            break;
        }
        out.push_back(uint8_t(v >> 8));
        if (pad == 1)
        {
            if ((v & 0xFF) != 0)
                return Result<Bytes>::Fail("Base64 text has non-zero padding bits");
            break;
        }
        out.push_back(uint8_t(v));
    }
    return Result<Bytes>::Ok(std::move(out));
}

} // namespace Runtime
