#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace GhostFormat
{
// Appends little-endian numbers and length-prefixed UTF-8 strings (7-bit variable-length byte count)
// to a byte buffer, the layout ghost records use.
class BinaryWriter
{
public:
    explicit BinaryWriter(std::vector<uint8_t>& out) : _out(out) {}

    void WriteUInt8(uint8_t value) { _out.push_back(value); }
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteFloat(float value);
    void Write7BitEncodedInt(int32_t value);
    void WriteString(std::string_view text);

private:
    std::vector<uint8_t>& _out;
};
} // namespace GhostFormat
