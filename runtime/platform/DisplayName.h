#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Runtime::DisplayName
{
// A display name as the server stores it and the game offers it: valid UTF-8, control characters (C0, DEL,
// C1, line and paragraph separators, bidirectional overrides) removed, surrounding spaces trimmed. None when
// the text is not UTF-8, is empty after cleaning or has more than maxCodePoints characters.
std::optional<std::string> Clean(std::string_view text, size_t maxCodePoints);
} // namespace Runtime::DisplayName
