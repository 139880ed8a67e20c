#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of a stored "VERSION;entry;entry;…" text (empty entries skipped). None when the text
// carries another version; `found` then holds the version it carries, cut to 16 characters.
std::optional<std::vector<std::string_view>> StoredEntries(std::string_view text, std::string_view version,
                                                           std::string& found);
