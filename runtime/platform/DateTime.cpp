/*
 * Converts between a count of UTC milliseconds and calendar fields, and writes and reads ISO 8601
 * text. Calendar work goes through a day number: FromParts checks the fields and builds the count,
 * Parts splits it again. Parsing moves one position through the text with small helpers, leaves
 * the range checks to FromParts and applies the zone offset last.
 */
#include "runtime/platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace Runtime
{
namespace
{
constexpr int64_t MsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // Years are counted from 1 March, so January and February belong to the year before and a leap
    // day is the last day of its year.
    y -= m <= 2;
    // An era is 400 years. Subtracting 399 first makes the division round down for negative years,
    // which keeps yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. For 1 May the month index is 2 and (153 * 2 + 2) / 5 =
    // 61, the 31 days of March plus the 30 of April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, so the epoch
    // comes out as 0.
    return era * 146097 + doe - 719468;
}

constexpr void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so the last day of a leap year stays in its
    // year: doe = 1460 gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    // C++ division cuts towards zero, so one is subtracted when there is a remainder and the signs
    // differ: -1 over a day's milliseconds gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads exactly n digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int& value)
{
    if (pos + n > s.size())
        return false;
    value = 0;
    for (size_t i = 0; i < n; ++i)
    {
        char c = s[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only after all n digits were read.
    pos += n;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c)
{
    if (pos >= s.size() || s[pos] != c)
        return false;
    ++pos;
    return true;
}
} // namespace

DateTime DateTime::UtcNow()
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::optional<DateTime> DateTime::FromParts(const DateParts& p)
{
    // The month is tested before DaysInMonth uses it as an array index, so the order of these
    // tests matters.
    if (p.Year < 1 || p.Year > 9999 || p.Month < 1 || p.Month > 12 || p.Day < 1 ||
        p.Day > DaysInMonth(p.Year, p.Month) || p.Hour < 0 || p.Hour > 23 || p.Minute < 0 || p.Minute > 59 ||
        p.Second < 0 || p.Second > 59 || p.Millisecond < 0 || p.Millisecond > 999)
        return std::nullopt;
    int64_t days = DaysFromCivil(p.Year, p.Month, p.Day);
    int64_t ms = days * MsPerDay + ((p.Hour * 60 + p.Minute) * 60 + p.Second) * 1000 + p.Millisecond;
    return DateTime(ms);
}

DateParts DateTime::Parts() const
{
    DateParts p;
    int64_t days = FloorDiv(_ms, MsPerDay);
    // Since the day was rounded down, the rest is not negative even before 1970: _ms = -1 gives
    // day -1 and 86'399'999, which is 1969-12-31 23:59:59.999.
    int64_t rest = _ms - days * MsPerDay;
    CivilFromDays(days, p.Year, p.Month, p.Day);
    p.Millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    p.Second = static_cast<int>(rest % 60);
    rest /= 60;
    p.Minute = static_cast<int>(rest % 60);
    p.Hour = static_cast<int>(rest / 60);
    return p;
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return DateTime(_ms + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

std::string DateTime::ToIso8601() const
{
    DateParts p = Parts();
    char buf[40];
    if (p.Millisecond != 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.Year, p.Month, p.Day, p.Hour,
                      p.Minute, p.Second, p.Millisecond);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", p.Year, p.Month, p.Day, p.Hour,
                      p.Minute, p.Second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s)
{
    DateParts p;
    size_t pos = 0;
    if (!Digits(s, pos, 4, p.Year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, p.Month) ||
        !Expect(s, pos, '-') || !Digits(s, pos, 2, p.Day))
        return std::nullopt;
    if (pos >= s.size() || (s[pos] != 'T' && s[pos] != 't'))
        return std::nullopt;
    ++pos;
    if (!Digits(s, pos, 2, p.Hour) || !Expect(s, pos, ':') || !Digits(s, pos, 2, p.Minute) ||
        !Expect(s, pos, ':') || !Digits(s, pos, 2, p.Second))
        return std::nullopt;
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ','))
    {
        ++pos;
        size_t start = pos;
        int ms = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
        {
            // Digits past the third are stepped over but not used, so ".1239" gives 123. This also
            // keeps a long fraction from overflowing ms.
            if (pos - start < 3)
                ms = ms * 10 + (s[pos] - '0');
            ++pos;
        }
        size_t n = pos - start;
        if (n == 0)
            return std::nullopt;
        // Scales a short fraction up to milliseconds: ".5" goes from 5 to 50 to 500.
        for (size_t k = n; k < 3; ++k)
            ms *= 10;
        p.Millisecond = ms;
    }
    int64_t offsetMinutes = 0;
    if (pos < s.size())
    {
        char z = s[pos];
        if (z == 'Z' || z == 'z')
            ++pos;
        else if (z == '+' || z == '-')
        {
            ++pos;
            int hh = 0, mm = 0;
            if (!Digits(s, pos, 2, hh))
                return std::nullopt;
            if (pos < s.size())
            {
                // The colon may be left out, and so may the minutes, but "+05:" fails because
                // Digits finds nothing after the colon.
                if (s[pos] == ':')
                    ++pos;
                if (!Digits(s, pos, 2, mm))
                    return std::nullopt;
            }
            if (hh > 23 || mm > 59)
                return std::nullopt;
            offsetMinutes = (hh * 60 + mm) * (z == '-' ? -1 : 1);
        }
        else
            return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;
    // Refuses values that have the right number of digits but are out of range, such as month 13
    // or second 60.
    auto local = FromParts(p);
    if (!local)
        return std::nullopt;
    // Local time = UTC + offset. The instant must still be writable as a four-digit year.
    DateTime utc = local->AddMilliseconds(-offsetMinutes * 60'000);
    // An offset can push a valid local time out of range: 0001-01-01T00:00:00+01:00 would fall in
    // year 0 and is refused.
    static const DateTime first = *FromParts({1, 1, 1, 0, 0, 0, 0});
    static const DateTime last = *FromParts({9999, 12, 31, 23, 59, 59, 999});
    if (utc < first || utc > last)
        return std::nullopt;
    return utc;
}

} // namespace Runtime
