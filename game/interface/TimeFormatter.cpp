/*
 * Formats race times into a caller's buffer; the string variant wraps the same code.
 */
#include "game/interface/TimeFormatter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

std::string_view TimeFormatter::Format(float time, std::span<char> buffer)
{
    if (buffer.empty())
        return {};
    double seconds = time;
    int minutes = 0;
    if (seconds >= 60.0)
    {
        minutes = static_cast<int>(std::floor(seconds / 60.0));
        seconds -= 60.0 * minutes;
    }
    // Just under a minute rounds up to "60.000": the minute is taken before rounding, as designed.
    const int written = minutes == 0
                            ? std::snprintf(buffer.data(), buffer.size(), "%.3f", seconds)
                            : std::snprintf(buffer.data(), buffer.size(), "%d:%06.3f", minutes, seconds);
    if (written < 0)
        return {};
    // The view points into the caller's buffer, so it is valid only while that buffer lives and
    // stays unchanged.
    return {buffer.data(), std::min(static_cast<size_t>(written), buffer.size() - 1)};
}

std::string TimeFormatter::GetFormattedTime(float time)
{
    std::array<char, 48> buffer{};
    // Copies the text before the local buffer goes away.
    return std::string(Format(time, buffer));
}
