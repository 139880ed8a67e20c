#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// GZIP (RFC 1952) helpers for whole byte arrays and UTF-8 text.
class ZipUtil
{
public:
    // Outside input is never inflated past this; larger streams are refused, not truncated.
    static constexpr size_t MaxDecompressedBytes = 16u * 1024u * 1024u;

    static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> bytes);
    // Throws std::runtime_error for a corrupt stream or one that inflates past maxBytes.
    static std::vector<uint8_t> DecompressBytes(std::span<const uint8_t> bytes,
                                                size_t maxBytes = MaxDecompressedBytes);
    static std::vector<uint8_t> Compress(std::string_view text);
    static std::string Decompress(std::span<const uint8_t> bytes, size_t maxBytes = MaxDecompressedBytes);
};
