/*
 * Builds up the caller's buffer byte by byte with shifts, least significant byte first, so the
 * layout doesn't depend on the host's byte order. Floats are written as their raw bit pattern, and
 * strings as a 7-bit encoded byte count followed by the bytes.
 */
#include "game/ghosts/format/BinaryWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace GhostFormat
{
void BinaryWriter::WriteUInt16(uint16_t value)
{
    _out.push_back(static_cast<uint8_t>(value));
    _out.push_back(static_cast<uint8_t>(value >> 8));
}

void BinaryWriter::WriteUInt32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        _out.push_back(static_cast<uint8_t>(value >> shift));
}

void BinaryWriter::WriteUInt64(uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        _out.push_back(static_cast<uint8_t>(value >> shift));
}

void BinaryWriter::WriteFloat(float value)
{
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

void BinaryWriter::Write7BitEncodedInt(int32_t value)
{
    // Unsigned, so the shift brings in zeros and a negative value ends after five bytes. 300
    // becomes 0xAC, 0x02.
    auto rest = static_cast<uint32_t>(value);
    while (rest >= 0x80)
    {
        _out.push_back(static_cast<uint8_t>(rest | 0x80));
        rest >>= 7;
    }
    _out.push_back(static_cast<uint8_t>(rest));
}

void BinaryWriter::WriteString(std::string_view text)
{
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("string too long for a ghost record");
    Write7BitEncodedInt(static_cast<int32_t>(text.size()));
    _out.insert(_out.end(), text.begin(), text.end());
}
} // namespace GhostFormat
