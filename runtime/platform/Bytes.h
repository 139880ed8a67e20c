/*
 * Names the runtime's byte buffer and byte view and converts between them and text byte for byte,
 * without checking any encoding.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// The view borrows the text's memory, so it must not outlive it.
inline ByteSpan AsBytes(std::string_view text)
{
    return ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline Bytes ToBytes(std::string_view text)
{
    auto s = AsBytes(text);
    return Bytes(s.begin(), s.end());
}

inline std::string ToString(ByteSpan bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace Runtime
