#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Hollowpine::Core::Data
{

// A cell that does not convert to its property's type.
class CsvConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Culture-independent conversions: decimal integers with optional sign and surrounding white
// space, floats with "." (exponent allowed), booleans "true"/"false" in any letter case.
int32_t ParseInt32(std::string_view text);
float ParseFloat(std::string_view text);
bool ParseBool(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);

// Enumerations convert by value name (case-sensitive) or number. An enumeration opts in by an
// ADL-visible `std::span<const std::string_view> CsvEnumNames(E)` giving the names of 0, 1, 2, ...
template <class E> E ParseEnum(std::string_view text)
{
    std::string_view t = TrimWhiteSpace(text);
    auto names = CsvEnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == t)
            return static_cast<E>(i);
    if (!t.empty() && (t.front() == '-' || t.front() == '+' || (t.front() >= '0' && t.front() <= '9')))
        return static_cast<E>(ParseInt32(t));
    throw CsvConversionError("Requested value '" + std::string(text) + "' was not found.");
}

template <class M> struct CsvConvert
{
    static M Parse(std::string_view text)
    {
        if constexpr (std::is_enum_v<M>)
            return ParseEnum<M>(text);
        else if constexpr (std::is_same_v<M, bool>)
            return ParseBool(text);
        else if constexpr (std::is_same_v<M, int32_t>)
            return ParseInt32(text);
        else if constexpr (std::is_same_v<M, float>)
            return ParseFloat(text);
        else if constexpr (std::is_same_v<M, std::string>)
            return std::string(text);
        else
            static_assert(sizeof(M) == 0, "no CSV conversion for this property type");
    }
};

} // namespace Hollowpine::Core::Data
