/*
 * Reads typed values out of a request's query parameters and throws ApiRefusal with status 400
 * when a required one is missing or a given one is malformed. Names are lowered before the lookup,
 * so trackID and trackId find the same entry in a map whose keys are already in lower case. The
 * error texts repeat the name as the endpoint spelled it.
 */
#include "server/service/ApiTypes.h"
#include "runtime/platform/ParseWhole.h"

#include <algorithm>

namespace Montaro::Server::Query
{
namespace
{
std::string Lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

const std::string* Find(const ApiRequest& request, const std::string& name)
{
    auto it = request.Query.find(Lower(name));
    return it == request.Query.end() ? nullptr : &it->second;
}

std::optional<uint64_t> Parse(const std::string& text, uint64_t max)
{
    const std::optional<uint64_t> v = Runtime::ParseWhole<uint64_t>(text);
    if (!v || *v > max)
        return std::nullopt;
    return v;
}
} // namespace

uint64_t RequiredNumber(const ApiRequest& request, const std::string& name, uint64_t max)
{
    const std::string* text = Find(request, name);
    if (!text)
        throw ApiRefusal(400, name + " is missing");
    auto v = Parse(*text, max);
    if (!v)
        throw ApiRefusal(400, name + " must be a whole number from 0 to " + std::to_string(max));
    return *v;
}

std::optional<uint64_t> OptionalNumber(const ApiRequest& request, const std::string& name, uint64_t max)
{
    if (!Find(request, name))
        return std::nullopt;
    // A parameter that is present but unreadable or above max is still refused; nullopt means it
    // was absent.
    return RequiredNumber(request, name, max);
}

const std::string& RequiredText(const ApiRequest& request, const std::string& name)
{
    const std::string* text = Find(request, name);
    if (!text)
        throw ApiRefusal(400, name + " is missing");
    // The reference points into request.Query, so it lasts no longer than the request.
    return *text;
}

bool OptionalFlag(const ApiRequest& request, const std::string& name, bool fallback)
{
    const std::string* text = Find(request, name);
    if (!text)
        return fallback;
    const std::string v = Lower(*text);
    if (v == "true" || v == "1")
        return true;
    if (v == "false" || v == "0")
        return false;
    throw ApiRefusal(400, name + " must be true or false");
}
} // namespace Montaro::Server::Query
