#pragma once

#include <span>
#include <string_view>

// `prefix` followed by the shortest text that reads back as the same float, with "." as the decimal
// point whatever the locale ("Lap time: 73.21667"), written into `buffer` so a log line in a running
// race allocates nothing. Cut short if the buffer is too small.
std::string_view TextWithFloat(std::span<char> buffer, std::string_view prefix, float value);
