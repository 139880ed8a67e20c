/*
 * Parses a name with optional numeric arguments, alone or in a list, and looks the numbers up
 * again by key. ParseList finds the separators outside parentheses and hands each piece to Parse,
 * which checks the name, the closing parenthesis and each key=value pair. Both stop at the first
 * problem and return a message that quotes the text at fault.
 */
#include "runtime/input/NamedParameters.h"

#include "runtime/input/InputDevice.h"
#include "runtime/platform/ParseWhole.h"

#include <cctype>
#include <initializer_list>

namespace Runtime
{
namespace
{

// Appends the parts; also sidesteps a false -Wrestrict of g++ 12 on chained string concatenation.
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts)
    {
        out.append(part);
    }
    return out;
}

// Narrows the view without copying, so the result still points into the caller's text. The casts
// matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    return text;
}

// A digit may come first, so "2D" passes.
bool IsIdentifier(std::string_view text)
{
    if (text.empty())
    {
        return false;
    }
    for (char c : text)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
        {
            return false;
        }
    }
    return true;
}

// Leaves value untouched when it returns false.
bool ParseValue(std::string_view text, float& value)
{
    if (EqualsIgnoreCase(text, "true"))
    {
        value = 1.0f;
        return true;
    }
    if (EqualsIgnoreCase(text, "false"))
    {
        value = 0.0f;
        return true;
    }
    // Takes off a single plus sign, so ParseWhole is given "0.5" for "+0.5".
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    const std::optional<float> parsed = Runtime::ParseWhole<float>(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

} // namespace

float NamedParameters::Get(std::string_view key, float fallback) const
{
    // The first match wins: "a=1,a=2" reads as 1.
    for (const auto& [name, value] : parameters)
    {
        if (EqualsIgnoreCase(name, key))
        {
            return value;
        }
    }
    return fallback;
}

// Tells a missing key from one whose value happens to equal the fallback passed to Get.
bool NamedParameters::Has(std::string_view key) const
{
    for (const auto& entry : parameters)
    {
        if (EqualsIgnoreCase(entry.first, key))
        {
            return true;
        }
    }
    return false;
}

Result<NamedParameters> NamedParameters::Parse(std::string_view text)
{
    text = Trim(text);
    NamedParameters result;
    const size_t open = text.find('(');
    // Without a parenthesis open is npos, and substr then takes the whole text as the name.
    const std::string_view name = Trim(text.substr(0, open));
    if (!IsIdentifier(name))
    {
        return Result<NamedParameters>::Fail(Join({"\"", text, "\" does not start with a name"}));
    }
    result.name = std::string(name);
    if (open == std::string_view::npos)
    {
        return Result<NamedParameters>::Ok(std::move(result));
    }
    // Also keeps the length below from wrapping: "Scale(" has size 6 and open 5, and 6 - 5 - 2
    // would underflow.
    if (text.back() != ')')
    {
        return Result<NamedParameters>::Fail(Join({"\"", text, "\" lacks its closing parenthesis"}));
    }
    // For "Scale(factor=2)" open is 5 and the size 15, which leaves the 8 characters "factor=2".
    // Empty parentheses skip the loop and give no parameters.
    std::string_view inner = text.substr(open + 1, text.size() - open - 2);
    while (!Trim(inner).empty())
    {
        const size_t comma = inner.find(',');
        const std::string_view item = inner.substr(0, comma);
        const size_t equals = item.find('=');
        const std::string_view key = Trim(item.substr(0, equals));
        float value = 0.0f;
        // The npos test has to come first: equals + 1 would wrap to 0, and a bare "5" would be
        // read as both key and value.
        if (equals == std::string_view::npos || !IsIdentifier(key) ||
            !ParseValue(Trim(item.substr(equals + 1)), value))
        {
            return Result<NamedParameters>::Fail(
                Join({"bad parameter \"", Trim(item), "\" in \"", text, "\""}));
        }
        result.parameters.emplace_back(std::string(key), value);
        if (comma == std::string_view::npos)
        {
            break;
        }
        inner.remove_prefix(comma + 1);
        // Without this check the loop would simply end, and "a=1," would pass.
        if (Trim(inner).empty())
        {
            return Result<NamedParameters>::Fail(Join({"trailing comma in \"", text, "\""}));
        }
    }
    return Result<NamedParameters>::Ok(std::move(result));
}

Result<std::vector<NamedParameters>> NamedParameters::ParseList(std::string_view text)
{
    using ListResult = Result<std::vector<NamedParameters>>;
    std::vector<NamedParameters> result;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        // One step past the end a made-up comma closes the last entry.
        const char c = i < text.size() ? text[i] : ',';
        if (c == '(')
        {
            ++depth;
        }
        else if (c == ')')
        {
            --depth;
            // Caught at once, since a later '(' could bring the count back to 0.
            if (depth < 0)
            {
                return ListResult::Fail(Join({"unbalanced parenthesis in \"", text, "\""}));
            }
        }
        else if ((c == ',' || c == ';') && depth == 0)
        {
            const std::string_view item = Trim(text.substr(start, i - start));
            start = i + 1;
            if (item.empty())
            {
                // Only blank text may give an empty list; "Invert," gets here with one entry
                // stored and fails.
                if (i == text.size() && result.empty() && Trim(text).empty())
                {
                    return ListResult::Ok(std::move(result));
                }
                return ListResult::Fail(Join({"empty entry in \"", text, "\""}));
            }
            Result<NamedParameters> entry = Parse(item);
            if (!entry)
            {
                return ListResult::Fail(entry.Error());
            }
            result.push_back(std::move(entry).Value());
        }
    }
    // An unclosed '(' hides the final comma, so its entry was never stored.
    if (depth != 0)
    {
        return ListResult::Fail(Join({"unbalanced parenthesis in \"", text, "\""}));
    }
    return ListResult::Ok(std::move(result));
}

} // namespace Runtime
