/*
 * Turns the text of a cell into an integer, float or boolean. Each parser trims the text, converts
 * what is left and requires all of it to be used, so "12x" fails instead of giving 12. Failures
 * are thrown as CsvConversionError, quoting the text as it was before trimming.
 */
#include "game/core/data/CsvConvert.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Hollowpine::Core::Data
{

namespace
{
// Lists the characters itself, so the result does not depend on the C locale as isspace would.
bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Drops a leading '+'; false when a second sign follows ("+-5"), which from_chars would take.
bool StripPlus(std::string_view& t)
{
    if (t.empty() || t.front() != '+')
        return true;
    t.remove_prefix(1);
    // A lone "+" passes with nothing left, so callers must still test for empty text.
    return t.empty() || (t.front() != '+' && t.front() != '-');
}

[[noreturn]] void Fail(std::string_view text, const char* type)
{
    throw CsvConversionError("Input string '" + std::string(text) + "' was not in a correct format for " +
                             type + ".");
}
} // namespace

std::string_view TrimWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

int32_t ParseInt32(std::string_view text)
{
    std::string_view t = TrimWhiteSpace(text);
    if (!StripPlus(t) || t.empty())
        Fail(text, "Int32");
    int32_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Tested before the general failure so that 2147483648 is reported as too large, not as badly
    // formatted.
    if (ec == std::errc::result_out_of_range)
        throw CsvConversionError("Value '" + std::string(text) +
                                 "' was either too large or too small for an Int32.");
    if (ec != std::errc() || end != t.data() + t.size())
        Fail(text, "Int32");
    return value;
}

float ParseFloat(std::string_view text)
{
    std::string_view t = TrimWhiteSpace(text);
    if (!StripPlus(t))
        Fail(text, "Single");
    // from_chars would also take "inf" and "nan"; design numbers are plain decimals.
    if (t.empty() || !(t.front() == '-' || t.front() == '.' || (t.front() >= '0' && t.front() <= '9')))
        Fail(text, "Single");
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // "-inf" gets past the first-character test because of its minus sign; isfinite refuses it
    // here.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        Fail(text, "Single");
    return value;
}

bool ParseBool(std::string_view text)
{
    std::string_view t = TrimWhiteSpace(text);
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        // Only a is lowered, so b must be given in lower case. The unsigned char cast is needed
        // because tolower is undefined for negative char values.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
                return false;
        return true;
    };
    if (equalsIgnoreCase(t, "true"))
        return true;
    if (equalsIgnoreCase(t, "false"))
        return false;
    throw CsvConversionError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

} // namespace Hollowpine::Core::Data
