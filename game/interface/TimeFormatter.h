#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Race times as the player reads them: "9.250" under a minute, "1:15.500" from one minute on.
// Invariant culture: always a '.' before the milliseconds.
class TimeFormatter
{
public:
    static std::string GetFormattedTime(float time);
    // The same text written into buffer (cut to its size), for texts that change every frame.
    static std::string_view Format(float time, std::span<char> buffer);
};
