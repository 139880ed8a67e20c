#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Montaro::Server
{
// One API call as the endpoints see it: transport details are gone, the token already checked.
struct ApiRequest
{
    std::string Method;
    std::string Path;
    std::map<std::string, std::string> Query; // names in lower case (the client's case may vary)
    std::string Body;
    std::string RemoteAddress;
    std::string IdempotencyKey;     // the client's key for a request it may repeat, or ""
    std::optional<uint64_t> UserId; // set when the request carried a valid token
};

struct ApiResponse
{
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> Headers; // besides the content type

    static ApiResponse Json(std::string body) { return ApiResponse{200, std::move(body)}; }
};

// A refused request: a 4xx status and a short reason for the client's log. Thrown by endpoints and
// turned into the answer by the dispatcher; nothing has been written when it is thrown.
class ApiRefusal : public std::runtime_error
{
public:
    ApiRefusal(int status, const std::string& reason) : std::runtime_error(reason), Status(status) {}
    int Status;
};

namespace Query
{
// The value of a query parameter that must be a whole number in [0, max].
uint64_t RequiredNumber(const ApiRequest& request, const std::string& name, uint64_t max);
std::optional<uint64_t> OptionalNumber(const ApiRequest& request, const std::string& name, uint64_t max);
const std::string& RequiredText(const ApiRequest& request, const std::string& name);
bool OptionalFlag(const ApiRequest& request, const std::string& name, bool fallback);
} // namespace Query
} // namespace Montaro::Server
