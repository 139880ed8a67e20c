#pragma once

#include "runtime/platform/Base64.h"
#include "runtime/platform/Bytes.h"
#include "runtime/platform/DateTime.h"
#include "runtime/platform/Result.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Conventions of the wire and of stored records: member names exactly as declared, absent
// references as null, dates as ISO 8601 text, byte arrays as Base64 text, enumerations as numbers
// (nlohmann's default for enums), UTF-8 text. Unknown members are ignored, missing ones keep their
// defaults (use Json::ReadMember).

namespace Runtime
{

// Thrown by the conversions below on malformed values; Json::Deserialize turns it into an error.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Dates as ISO 8601 text (for nlohmann::json and nlohmann::ordered_json alike).
template <class BasicJson> void to_json(BasicJson& j, const DateTime& value)
{
    j = value.ToIso8601();
}

template <class BasicJson> void from_json(const BasicJson& j, DateTime& value)
{
    if (!j.is_string())
        throw JsonError("a date must be ISO 8601 text");
    const auto& text = j.template get_ref<const std::string&>();
    auto parsed = DateTime::ParseIso8601(text);
    if (!parsed)
        throw JsonError("not an ISO 8601 date: \"" + text.substr(0, 64) + "\"");
    value = *parsed;
}

namespace Json
{
constexpr size_t DefaultMaxDepth = 128;

// Never throws: bad text, or nesting deeper than maxDepth, gives an error.
Result<nlohmann::json> Parse(std::string_view text, size_t maxDepth = DefaultMaxDepth);

// Compact text. Invalid UTF-8 inside strings is replaced by U+FFFD rather than throwing.
std::string Write(const nlohmann::json& value);

// Parses and converts with from_json; any failure (syntax, wrong member type, bad date or
// Base64) is an error naming the cause.
template <class T> Result<T> Deserialize(std::string_view text, size_t maxDepth = DefaultMaxDepth)
{
    auto parsed = Parse(text, maxDepth);
    if (!parsed)
        return Result<T>::Fail(parsed.Error());
    try
    {
        return Result<T>::Ok(parsed.Value().template get<T>());
    }
    catch (const std::exception& e)
    {
        return Result<T>::Fail(std::string("JSON does not fit the record: ") + e.what());
    }
}

template <class T> std::string Serialize(const T& value)
{
    return Write(nlohmann::json(value));
}

inline nlohmann::json FromBytes(ByteSpan bytes)
{
    return Base64::Encode(bytes);
}
// Null reads as empty; anything but a valid Base64 string throws JsonError.
Bytes ToBytes(const nlohmann::json& j);

// Sets target from obj[key] when obj is an object holding the key with a non-null value; leaves
// it untouched otherwise. A value of the wrong type throws (caught by Deserialize).
template <class T> void ReadMember(const nlohmann::json& obj, std::string_view key, T& target)
{
    if (!obj.is_object())
        return;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return;
    target = it->template get<T>();
}

inline void ReadBytesMember(const nlohmann::json& obj, std::string_view key, Bytes& target)
{
    if (!obj.is_object())
        return;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return;
    target = ToBytes(*it);
}
} // namespace Json

} // namespace Runtime

// Absent values and references are null on the wire.
namespace nlohmann
{
template <class T> struct adl_serializer<std::optional<T>>
{
    template <class BasicJson> static void to_json(BasicJson& j, const std::optional<T>& value)
    {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    template <class BasicJson> static void from_json(const BasicJson& j, std::optional<T>& value)
    {
        if (j.is_null())
            value.reset();
        else
            value = j.template get<T>();
    }
};

template <class T> struct adl_serializer<std::shared_ptr<T>>
{
    template <class BasicJson> static void to_json(BasicJson& j, const std::shared_ptr<T>& value)
    {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    template <class BasicJson> static void from_json(const BasicJson& j, std::shared_ptr<T>& value)
    {
        if (j.is_null())
            value.reset();
        else
            value = std::make_shared<T>(j.template get<T>());
    }
};
} // namespace nlohmann
