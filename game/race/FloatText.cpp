/*
 * Joins a prefix and a float in the caller's buffer and returns a view that lives only as long as
 * that buffer; a number that does not fit is left out whole.
 */
#include "game/race/FloatText.h"

#include <algorithm>
#include <charconv>

std::string_view TextWithFloat(std::span<char> buffer, std::string_view prefix, float value)
{
    const size_t head = std::min(prefix.size(), buffer.size());
    std::copy_n(prefix.data(), head, buffer.data());
    char* end = buffer.data() + head;
    const auto result = std::to_chars(end, buffer.data() + buffer.size(), value);
    if (result.ec == std::errc())
        end = result.ptr;
    return std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
}
