#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Helpers shared by the fuzz targets.
namespace Fuzz
{
inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The first byte picks a case (modulo count); the rest is that case's input.
struct Choice
{
    size_t Case = 0;
    std::string_view Rest;
};

inline Choice Choose(const uint8_t* data, size_t size, size_t count)
{
    if (size == 0)
        return {0, {}};
    return {data[0] % count, Text(data + 1, size - 1)};
}

// Silences the log for the whole run (bad input is logged at error level by design).
void QuietLog();
} // namespace Fuzz
