#pragma once

#include "runtime/platform/Json.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// JSON of the transfer records. Records are written with ordered_json so members come out in their
// declared order (the wire and the stored forms list them in that order); they are read from plain
// nlohmann::json, where order does not matter. Unknown members are ignored, missing or null ones keep
// their defaults, and a member of the wrong type or out of its range fails the whole read.
namespace Montaro::Models::DTO
{
using OrderedJson = nlohmann::ordered_json;

namespace Json
{
// Integral members accept JSON integers, and floats with a whole value, inside the member's range.
template <class T> void ReadInteger(const nlohmann::json& obj, std::string_view key, T& target)
{
    static_assert(std::is_integral_v<T>);
    if (!obj.is_object())
        return;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return;
    const auto fail = [&]
    { throw Runtime::JsonError("member \"" + std::string(key) + "\" is not a valid integer"); };
    if (it->is_number_unsigned())
    {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            fail();
        target = static_cast<T>(value);
    }
    else if (it->is_number_integer())
    {
        const auto value = it->get<int64_t>();
        if constexpr (std::is_unsigned_v<T>)
        {
            if (value < 0 ||
                static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                fail();
        }
        else if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                 value > static_cast<int64_t>(std::numeric_limits<T>::max()))
            fail();
        target = static_cast<T>(value);
    }
    else if (it->is_number_float())
    {
        const double value = it->get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value ||
            value < static_cast<double>(std::numeric_limits<T>::min()) ||
            value >= std::ldexp(1.0, std::numeric_limits<T>::digits))
            fail();
        target = static_cast<T>(value);
    }
    else
        fail();
}

// A record must be a JSON object; anything else (null included) fails the read.
inline void RequireObject(const nlohmann::json& j, const char* record)
{
    if (!j.is_object())
        throw Runtime::JsonError(std::string(record) + " must be a JSON object");
}

// Compact UTF-8 text in member order; invalid UTF-8 in strings becomes U+FFFD.
inline std::string Write(const OrderedJson& value)
{
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

template <class T> std::string Serialize(const T& record)
{
    return Write(OrderedJson(record));
}

template <class T> Runtime::Result<T> Deserialize(std::string_view text)
{
    return Runtime::Json::Deserialize<T>(text);
}

inline OrderedJson Date(const Runtime::DateTime& value)
{
    return value.ToIso8601();
}
} // namespace Json
} // namespace Montaro::Models::DTO
