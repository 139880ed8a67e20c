/*
 * Reads the fields of a ghost record from a byte span, front to back. Every read goes through
 * Take, which checks the remaining length and moves the position, so truncated data ends in a
 * GhostFormatError naming the field. Text is the lenient part: malformed UTF-8 is replaced, not
 * rejected.
 */
#include "game/ghosts/format/BinaryReader.h"

#include "game/ghosts/format/GhostFormatError.h"

#include <bit>

namespace GhostFormat
{
namespace
{
// Length of the valid UTF-8 sequence starting at text[0], or 0 when it is not one.
size_t ValidSequenceLength(std::span<const uint8_t> text)
{
    // The caller must pass at least one byte.
    const uint8_t lead = text[0];
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t minimum = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    }
    else
        return 0;
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        code = (code << 6) | (text[i] & 0x3F);
    }
    // The minimum rejects overlong forms, such as C0 80 for 0; surrogates and values past the
    // Unicode range are refused as well.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

std::string DecodeUtf8(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size())
    {
        const size_t length = ValidSequenceLength(bytes.subspan(i));
        if (length == 0)
        {
            // This is U+FFFD in UTF-8. Skipping a single byte lets decoding pick up again at the
            // next valid sequence.
            text += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        i += length;
    }
    return text;
}
} // namespace

std::span<const uint8_t> BinaryReader::Take(size_t count, const char* field)
{
    // Comparing with what is left avoids adding count to the position, which could overflow for a
    // huge count.
    if (count > Remaining())
        throw GhostFormatError(std::string("Truncated ghost record: ") + field + " needs " +
                               std::to_string(count) + " bytes at offset " + std::to_string(_position) +
                               ", " + std::to_string(Remaining()) + " left");
    auto bytes = _data.subspan(_position, count);
    _position += count;
    return bytes;
}

uint8_t BinaryReader::ReadUInt8(const char* field)
{
    return Take(1, field)[0];
}

uint16_t BinaryReader::ReadUInt16(const char* field)
{
    auto b = Take(2, field);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t BinaryReader::ReadUInt32(const char* field)
{
    auto b = Take(4, field);
    uint32_t value = 0;
    // The lowest byte comes first in the data, so the loop runs from the last: 78 56 34 12 gives
    // 0x12345678.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | b[static_cast<size_t>(i)];
    return value;
}

uint64_t BinaryReader::ReadUInt64(const char* field)
{
    auto b = Take(8, field);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | b[static_cast<size_t>(i)];
    return value;
}

float BinaryReader::ReadFloat(const char* field)
{
    return std::bit_cast<float>(ReadUInt32(field));
}

int32_t BinaryReader::Read7BitEncodedInt(const char* field)
{
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7)
    {
        const uint8_t b = ReadUInt8(field);
        // The fifth byte has room for the top four bits only; a larger one would overflow 32 bits
        // or ask for a sixth byte.
        if (shift == 28 && b > 0x0F)
            break;
        // Seven bits per byte, lowest group first: AC 02 gives 44 + 256 = 300.
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return static_cast<int32_t>(value);
    }
    throw GhostFormatError(std::string("Bad 7-bit encoded length in ghost record: ") + field);
}

std::string BinaryReader::ReadString(const char* field)
{
    const int32_t length = Read7BitEncodedInt(field);
    // FF FF FF FF 0F decodes to -1, which would become an enormous size in the cast below.
    if (length < 0)
        throw GhostFormatError(std::string("Negative string length in ghost record: ") + field);
    return DecodeUtf8(Take(static_cast<size_t>(length), field));
}
} // namespace GhostFormat
