#pragma once

#include "server/config/ServerSettings.h"
#include "server/http/Metrics.h"
#include "server/service/ApiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Montaro::Server
{
// One request as read off the wire, headers and body complete.
struct FrontRequest
{
    std::string Method;
    std::string Target;
    std::string Body;
    std::string RemoteAddress;
    std::vector<std::pair<std::string, std::string>> Headers; // names in lower case

    // The first value of the header, or "" (`name` in lower case).
    const std::string& Header(std::string_view name) const;
};

// The HTTP/1.1 front, plain or TLS, on asio's event loop: a connection costs a socket and a few
// kilobytes, never a thread, so slow or idle clients cannot starve the rest. Each request must arrive
// whole (headers and body) within its deadline; header count and bytes, body length and connections
// per address are capped. Complete requests are answered on a bounded pool of workers.
class HttpFront
{
public:
    using Handler = std::function<ApiResponse(const FrontRequest&)>;
    // Told of every answer written or refused: the route's target, its status, seconds from the
    // request's first byte, and the body size.
    using Observer = std::function<void(const FrontRequest&, int status, double seconds, size_t bytes)>;

    HttpFront(const ServerSettings& settings, Metrics& metrics, Handler handler, Observer observer);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds the listening socket; returns the port (useful with port 0). Throws on failure.
    int Bind();
    // Serves until Stop().
    void Run();
    // Safe from any thread, also before Run().
    void Stop();

    struct Shared;

private:
    std::unique_ptr<Shared> _shared;
};
} // namespace Montaro::Server
