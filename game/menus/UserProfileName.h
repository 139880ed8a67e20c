#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The rules the server applies to a user name (the same function), so the window refuses what the server
// would: valid UTF-8, control and direction-override characters dropped, spaces trimmed at both ends, then 1
// to MaxCodePoints characters.
namespace UserProfileName
{
constexpr size_t MaxCodePoints = 24;

// The name as the server would store it, or none when it would refuse it.
std::optional<std::string> Clean(std::string_view text);
} // namespace UserProfileName
