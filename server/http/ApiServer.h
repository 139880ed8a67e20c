#pragma once

#include "server/service/GhostRaceEndpoints.h"
#include "server/service/ServerContext.h"
#include "server/service/TournamentEndpoints.h"
#include "server/service/UserEndpoints.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace httplib
{
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Montaro::Server
{
// The HTTP side: the API under /api/, /healthz and /metrics at the root, on cpp-httplib's blocking
// server (plain or TLS) with bounded bodies, queries, workers and timeouts.
class ApiServer
{
public:
    explicit ApiServer(ServerContext& context);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening socket; returns the port (useful with port 0). Throws on failure.
    int Bind();
    // Serves until Stop(); returns false when the server could not run.
    bool Run();
    void Stop();

    // The answer to one request, without the network: what the handlers registered on httplib call.
    ApiResponse Dispatch(ApiRequest request, const std::string& authorization);

private:
    struct Route
    {
        std::string Method;
        bool NeedsToken = true;
        std::function<ApiResponse(const ApiRequest&)> Handler;
    };

    void Configure();
    void Serve(const httplib::Request& req, httplib::Response& res);
    const std::string& RouteName(const std::string& path) const;

    ServerContext& _context;
    UserEndpoints _users;
    GhostRaceEndpoints _ghostRaces;
    TournamentEndpoints _tournaments;
    std::unordered_map<std::string, Route> _routes;
    std::unique_ptr<httplib::Server> _http;
    std::function<void()> _raiseBacklog;
};
} // namespace Montaro::Server
