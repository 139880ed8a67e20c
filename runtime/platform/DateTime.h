#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Runtime
{

struct DateParts
{
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

// A UTC instant in whole milliseconds since 1970-01-01T00:00:00Z.
class DateTime
{
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromUnixMilliseconds(int64_t ms) { return DateTime(ms); }
    static DateTime UtcNow();
    // Nullopt when a part is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromParts(const DateParts& parts);

    constexpr int64_t UnixMilliseconds() const { return _ms; }
    double UnixSeconds() const { return static_cast<double>(_ms) / 1000.0; }
    DateParts Parts() const;

    // Rounded to the nearest millisecond.
    DateTime AddSeconds(double seconds) const;
    constexpr DateTime AddMilliseconds(int64_t ms) const { return DateTime(_ms + ms); }
    // this - other, in seconds.
    double SecondsSince(DateTime other) const { return static_cast<double>(_ms - other._ms) / 1000.0; }

    constexpr auto operator<=>(const DateTime&) const = default;

    // ISO 8601 in UTC: "2026-01-02T03:04:05Z", or "2026-01-02T03:04:05.250Z" when the
    // milliseconds are not zero.
    std::string ToIso8601() const;
    // Reads "YYYY-MM-DDThh:mm:ss" with optional fractional seconds (any number of digits, cut to
    // milliseconds) and an optional zone: "Z" or +hh:mm / -hh:mm (also +hhmm, +hh). Without a zone
    // the time is taken as UTC.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

private:
    constexpr explicit DateTime(int64_t ms) : _ms(ms) {}
    int64_t _ms = 0;
};

} // namespace Runtime
