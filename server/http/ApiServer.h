#pragma once

#include "server/http/HttpFront.h"
#include "server/service/GhostRaceEndpoints.h"
#include "server/service/ServerContext.h"
#include "server/service/TournamentEndpoints.h"
#include "server/service/UserEndpoints.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Montaro::Server
{
// The HTTP side: the API under /api/, /healthz and /metrics at the root, behind the event-driven
// front (plain or TLS) with its bounded requests, connections and deadlines.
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

    // The answer to one request as the front hands it over.
    ApiResponse Answer(const FrontRequest& request);
    // The answer to one API call, without the network.
    ApiResponse Dispatch(ApiRequest request, const std::string& authorization);

private:
    struct Route
    {
        std::string Method;
        bool NeedsToken = true;
        std::function<ApiResponse(const ApiRequest&)> Handler;
    };

    ApiResponse Health();
    void Observe(const FrontRequest& request, int status, double seconds, size_t bytes);
    const std::string& RouteName(const std::string& path) const;

    ServerContext& _context;
    UserEndpoints _users;
    GhostRaceEndpoints _ghostRaces;
    TournamentEndpoints _tournaments;
    std::unordered_map<std::string, Route> _routes;
    std::unique_ptr<HttpFront> _front;
};
} // namespace Montaro::Server
