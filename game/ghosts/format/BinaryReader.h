#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace GhostFormat
{
// Reads what BinaryWriter writes. Every read is bounds-checked: running past the end throws
// GhostFormatError naming the field, nothing is read beyond the buffer.
class BinaryReader
{
public:
    explicit BinaryReader(std::span<const uint8_t> data) : _data(data) {}

    uint8_t ReadUInt8(const char* field);
    uint16_t ReadUInt16(const char* field);
    uint32_t ReadUInt32(const char* field);
    uint64_t ReadUInt64(const char* field);
    int32_t ReadInt32(const char* field) { return static_cast<int32_t>(ReadUInt32(field)); }
    float ReadFloat(const char* field);
    int32_t Read7BitEncodedInt(const char* field);
    // Invalid UTF-8 sequences become U+FFFD, as the game's original reader decoded them.
    std::string ReadString(const char* field);

    // The next count bytes, for callers that decode a checked block themselves.
    std::span<const uint8_t> ReadBlock(size_t count, const char* field) { return Take(count, field); }

    size_t Remaining() const { return _data.size() - _position; }
    size_t Position() const { return _position; }

private:
    std::span<const uint8_t> Take(size_t count, const char* field);

    std::span<const uint8_t> _data;
    size_t _position = 0;
};
} // namespace GhostFormat
