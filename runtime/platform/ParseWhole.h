#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace Runtime
{

// The number that is the whole of text, or nothing: no spaces, no leading '+', nothing after it, and
// within the range of T. Floating-point T read decimal and exponent forms, and also "inf" and "nan",
// so callers bound the value they accept.
template <class T> std::optional<T> ParseWhole(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace Runtime
