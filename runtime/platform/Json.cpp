/*
 * Wraps nlohmann's parser and writer so that bad text and excessive depth come back as a Result,
 * and turns Base64 members into bytes, where failures throw JsonError instead.
 */
#include "runtime/platform/Json.h"

namespace Runtime
{

namespace Json
{

Result<nlohmann::json> Parse(std::string_view text, size_t maxDepth)
{
    bool tooDeep = false;
    // Returning false only discards values and raises no error, so the flag records the excess and
    // is checked after parsing. Once set it stays set, and the rest of the text is discarded too.
    auto guard = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&)
    {
        if (static_cast<size_t>(depth) > maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try
    {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), guard, true, false);
        if (tooDeep)
            return Result<nlohmann::json>::Fail("JSON nests deeper than " + std::to_string(maxDepth));
        return Result<nlohmann::json>::Ok(std::move(value));
    }
    catch (const nlohmann::json::exception& e)
    {
        return Result<nlohmann::json>::Fail(std::string("invalid JSON: ") + e.what());
    }
}

std::string Write(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Bytes ToBytes(const nlohmann::json& j)
{
    if (j.is_null())
        return {};
    if (!j.is_string())
        throw JsonError("a byte array must be Base64 text");
    auto decoded = Base64::Decode(j.get_ref<const std::string&>());
    if (!decoded)
        throw JsonError(decoded.Error());
    return std::move(decoded).Value();
}

} // namespace Json
} // namespace Runtime
