/*
 * Thin layer over the runtime's GZIP functions that turns a failed decompression result into an
 * exception carrying its error text. The text functions go through the byte functions, so the same
 * size limit applies to them.
 */
#include "game/ghosts/format/ZipUtil.h"

#include "runtime/platform/Gzip.h"

#include <stdexcept>

std::vector<uint8_t> ZipUtil::CompressBytes(std::span<const uint8_t> bytes)
{
    return Runtime::Gzip::Compress(bytes);
}

std::vector<uint8_t> ZipUtil::DecompressBytes(std::span<const uint8_t> bytes, size_t maxBytes)
{
    auto result = Runtime::Gzip::Decompress(bytes, maxBytes);
    if (!result)
        throw std::runtime_error(result.Error());
    return std::move(result).Value();
}

std::vector<uint8_t> ZipUtil::Compress(std::string_view text)
{
    return CompressBytes(Runtime::AsBytes(text));
}

std::string ZipUtil::Decompress(std::span<const uint8_t> bytes, size_t maxBytes)
{
    return Runtime::ToString(DecompressBytes(bytes, maxBytes));
}
