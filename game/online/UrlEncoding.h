#pragma once

#include <string>
#include <string_view>

namespace UrlEncoding
{
// Percent-encodes a query value: everything but A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex) of
// its UTF-8 bytes, so "&", "=", "+", "#" and spaces reach the server unchanged.
std::string EscapeDataString(std::string_view value);
} // namespace UrlEncoding
