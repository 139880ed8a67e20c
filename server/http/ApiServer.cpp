#include "server/http/ApiServer.h"

#include "runtime/core/Log.h"
#include "server/http/AccessLog.h"
#include "server/http/WorkerPool.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <sys/socket.h>

namespace Montaro::Server
{
namespace
{
using SteadyClock = std::chrono::steady_clock;
thread_local SteadyClock::time_point RequestStart{};

const std::string OtherRoute = "other";

// cpp-httplib listens with a backlog of 5: a burst of new connections beyond it is dropped and only
// retried by the client's TCP stack a second later. Listening again on the bound socket raises it.
template <class Base> class ListeningServer final : public Base
{
public:
    using Base::Base;
    void RaiseBacklog(int backlog) { ::listen(this->svr_sock_, backlog); }
};
constexpr int ListenBacklog = 1024;

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void Text(httplib::Response& res, int status, const std::string& text)
{
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}
} // namespace

ApiServer::ApiServer(ServerContext& context)
    : _context(context), _users(context), _ghostRaces(context), _tournaments(context)
{
    const auto get = [](auto handler, bool token = true) { return Route{"GET", token, std::move(handler)}; };
    const auto post = [](auto handler) { return Route{"POST", true, std::move(handler)}; };
    _routes = {
        {"/api/User/auth", get([this](const ApiRequest& r) { return _users.Login(r); }, false)},
        {"/api/User/updateUserInfo", get([this](const ApiRequest& r) { return _users.UpdateUserInfo(r); })},
        {"/api/User/getUserInfo", get([this](const ApiRequest& r) { return _users.GetUserInfo(r); })},
        {"/api/GhostRace", post([this](const ApiRequest& r) { return _ghostRaces.Upload(r); })},
        {"/api/GhostRace/SparringForTrackVariant",
         get([this](const ApiRequest& r) { return _ghostRaces.Sparring(r); })},
        {"/api/GhostRace/FinishedRaceCount",
         get([this](const ApiRequest& r) { return _ghostRaces.FinishedRaceCount(r); })},
        {"/api/GhostRace/TopForTrackVariant",
         get([this](const ApiRequest& r) { return _ghostRaces.TopForTrackVariant(r); })},
        {"/api/GhostRace/TopForTournament",
         get([this](const ApiRequest& r) { return _ghostRaces.TopForTournament(r); })},
        {"/api/Tournament/GetTournament", get([this](const ApiRequest& r) { return _tournaments.Get(r); })},
        {"/api/Tournament/GetTournamentWithSecret",
         get([this](const ApiRequest& r) { return _tournaments.GetWithSecret(r); })},
        {"/api/Tournament/GetPublicTournaments",
         get([this](const ApiRequest& r) { return _tournaments.ListPublic(r); })},
        {"/api/Tournament/CreateTournament",
         post([this](const ApiRequest& r) { return _tournaments.Create(r); })},
    };

    const auto& s = _context.Settings;
    if (!s.TlsCertificate.empty())
    {
        auto tls =
            std::make_unique<ListeningServer<httplib::SSLServer>>(s.TlsCertificate.c_str(), s.TlsKey.c_str());
        if (!tls->is_valid())
            throw std::runtime_error("cannot load the TLS certificate or key");
        _raiseBacklog = [server = tls.get()] { server->RaiseBacklog(ListenBacklog); };
        _http = std::move(tls);
    }
    else
    {
        auto plain = std::make_unique<ListeningServer<httplib::Server>>();
        _raiseBacklog = [server = plain.get()] { server->RaiseBacklog(ListenBacklog); };
        _http = std::move(plain);
    }
    Configure();
}

ApiServer::~ApiServer() = default;

const std::string& ApiServer::RouteName(const std::string& path) const
{
    static const std::string health = "/healthz", metrics = "/metrics";
    if (auto it = _routes.find(path); it != _routes.end())
        return it->first;
    if (path == health)
        return health;
    if (path == metrics)
        return metrics;
    return OtherRoute;
}

void ApiServer::Configure()
{
    const auto& s = _context.Settings;
    auto& http = *_http;
    Metrics* metrics = &_context.Stats;
    const auto workers = static_cast<size_t>(s.Threads);
    const auto queued = static_cast<size_t>(s.MaxQueuedConnections);
    http.new_task_queue = [workers, queued, metrics] { return new WorkerPool(workers, queued, metrics); };
    http.set_keep_alive_max_count(static_cast<size_t>(s.KeepAliveMaxCount));
    http.set_keep_alive_timeout(s.KeepAliveTimeout.count());
    http.set_read_timeout(s.ReadTimeout.count(), 0);
    http.set_write_timeout(s.WriteTimeout.count(), 0);
    http.set_payload_max_length(s.MaxBodyBytes);
    http.set_tcp_nodelay(true);

    const size_t maxBody = s.MaxBodyBytes;
    const size_t maxQuery = s.MaxQueryBytes;
    http.set_pre_routing_handler(
        [maxBody, maxQuery](const httplib::Request& req, httplib::Response& res)
        {
            RequestStart = SteadyClock::now();
            const size_t q = req.target.find('?');
            if (req.target.size() > maxQuery + 256 ||
                (q != std::string::npos && req.target.size() - q > maxQuery))
            {
                Text(res, 414, "the query is too long");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Bodies are read only with a declared length inside the limit: the chunked and encoded forms
            // would be inflated or collected past it.
            if (req.has_header("Transfer-Encoding"))
            {
                Text(res, 411, "send the body with a Content-Length");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (req.has_header("Content-Encoding") &&
                Lower(req.get_header_value("Content-Encoding")) != "identity")
            {
                Text(res, 415, "compressed request bodies are not accepted");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (req.has_header("Content-Length"))
            {
                const std::string length = req.get_header_value("Content-Length");
                if (length.empty() || length.size() > 12 ||
                    length.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoull(length) > maxBody)
                {
                    Text(res, 413, "the body is too large");
                    return httplib::Server::HandlerResponse::Handled;
                }
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });

    http.Get("/healthz",
             [this](const httplib::Request&, httplib::Response& res)
             {
                 try
                 {
                     _context.Store.SchemaVersion();
                     Text(res, 200, "ok\n");
                 }
                 catch (const std::exception&)
                 {
                     _context.Stats.CountStoreError();
                     Text(res, 503, "the database is not reachable\n");
                 }
             });
    http.Get("/metrics", [this](const httplib::Request&, httplib::Response& res)
             { res.set_content(_context.Stats.Render(), "text/plain; version=0.0.4; charset=utf-8"); });
    http.Get("/api/.*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    http.Post("/api/.*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });

    http.set_error_handler(
        [](const httplib::Request&, httplib::Response& res)
        {
            if (res.body.empty())
                Text(res, res.status, res.status == 404 ? "not found\n" : "request refused\n");
        });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr)
                               { Text(res, 500, "internal error"); });

    const bool accessLog = s.AccessLog;
    http.set_logger(
        [this, accessLog](const httplib::Request& req, const httplib::Response& res)
        {
            double seconds = 0;
            if (RequestStart != SteadyClock::time_point{})
                seconds = std::chrono::duration<double>(SteadyClock::now() - RequestStart).count();
            RequestStart = {};
            _context.Stats.ObserveRequest(RouteName(req.path), res.status, seconds);
            if (accessLog)
                Runtime::Log::Info(AccessLog::Line(req.remote_addr, req.method, req.target, res.status,
                                                   seconds, res.body.size()));
        });
}

void ApiServer::Serve(const httplib::Request& req, httplib::Response& res)
{
    ApiRequest request;
    request.Method = req.method;
    request.Path = req.path;
    request.Body = req.body;
    request.RemoteAddress = req.remote_addr;
    for (const auto& [key, value] : req.params)
        request.Query.emplace(Lower(key), value); // the first of repeated names wins
    const ApiResponse answer = Dispatch(std::move(request), req.get_header_value("Authorization"));
    res.status = answer.Status;
    if (answer.Status == 401)
        res.set_header("WWW-Authenticate", "Bearer");
    res.set_content(answer.Body, answer.ContentType);
}

ApiResponse ApiServer::Dispatch(ApiRequest request, const std::string& authorization)
{
    const auto text = [](int status, std::string reason) {
        return ApiResponse{status, std::move(reason), "text/plain; charset=utf-8"};
    };
    const auto it = _routes.find(request.Path);
    if (it == _routes.end())
        return text(404, "not found");
    const Route& route = it->second;
    if (route.Method != request.Method)
        return text(405, "use " + route.Method);
    if (route.NeedsToken)
    {
        constexpr std::string_view bearer = "Bearer ";
        if (authorization.size() <= bearer.size() || authorization.compare(0, bearer.size(), bearer) != 0)
            return text(401, "a session token is required");
        request.UserId = _context.Tokens.Verify(std::string_view(authorization).substr(bearer.size()),
                                                std::chrono::system_clock::now());
        if (!request.UserId)
            return text(401, "the session token is invalid or expired");
    }
    try
    {
        return route.Handler(request);
    }
    catch (const ApiRefusal& refusal)
    {
        return text(refusal.Status, refusal.what());
    }
    catch (const StoreError& e)
    {
        _context.Stats.CountStoreError();
        Runtime::Log::Error(std::string("store error on ") + it->first + ": " + e.what());
        return text(503, "the store is unavailable; nothing was saved");
    }
}

int ApiServer::Bind()
{
    const auto& s = _context.Settings;
    if (s.ListenPort == 0)
    {
        const int port = _http->bind_to_any_port(s.ListenHost);
        if (port <= 0)
            throw std::runtime_error("cannot listen on " + s.ListenHost);
        _raiseBacklog();
        return port;
    }
    if (!_http->bind_to_port(s.ListenHost, s.ListenPort))
        throw std::runtime_error("cannot listen on " + s.ListenHost + ":" + std::to_string(s.ListenPort));
    _raiseBacklog();
    return s.ListenPort;
}

bool ApiServer::Run()
{
    return _http->listen_after_bind();
}

void ApiServer::Stop()
{
    _http->stop();
}
} // namespace Montaro::Server
