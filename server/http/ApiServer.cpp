/*
 * Turns a request handed over by the front into an answer. Answer serves the health and metrics
 * pages itself and passes calls under /api/ to Dispatch, which finds the route, checks method and
 * session token, and runs the endpoint's handler. The route table is filled in the constructor and
 * only read afterwards, so the front's workers share it without a lock. After the front has tried
 * to write an answer it calls Observe, which feeds the metrics and the access log. Bind comes
 * before Run, and Run blocks until Stop.
 */
#include "server/http/ApiServer.h"

#include "runtime/core/Log.h"
#include "server/http/AccessLog.h"

#include <algorithm>

namespace Montaro::Server
{
namespace
{
// Lives at namespace scope because RouteName hands it out by reference.
const std::string OtherRoute = "other";

std::string Lower(std::string s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

ApiResponse Text(int status, std::string text)
{
    return ApiResponse{status, std::move(text), "text/plain; charset=utf-8"};
}

// Returns 0 to 15, or -1 for a character that is no hex digit; Decode tests for the negative value
// before it does any arithmetic.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding; in a query '+' is a space too. A broken escape is kept as it stands.
std::string Decode(std::string_view s, bool query)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        // "%2F" becomes 2 * 16 + 15 = 47, which is '/'. The bound i + 2 < size keeps both digits
        // inside the view, so a trailing "%4" is copied unchanged.
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0)
        {
            out.push_back(static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])));
            i += 2;
        }
        else if (query && s[i] == '+')
            out.push_back(' ');
        else
            out.push_back(s[i]);
    }
    return out;
}

// Names in lower case (the client's case may vary); the first of repeated names wins.
void ParseQuery(std::string_view query, std::map<std::string, std::string>& into)
{
    while (!query.empty())
    {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The npos test is needed: npos + 1 wraps to 0, so the last pair would be cut out again
        // and again and the loop would not end.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty())
            continue;
        // Pairs are split before they are decoded, so an escaped "%26" or "%3D" inside a value
        // stays data and does not act as a separator.
        const size_t eq = pair.find('=');
        std::string key = Lower(Decode(pair.substr(0, eq), true));
        // A name without '=' is stored with an empty value, just like "name=".
        std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true);
        // emplace leaves an existing entry alone: "a=1&A=2" ends with a single entry, a = "1".
        into.emplace(std::move(key), std::move(value));
    }
}
} // namespace

ApiServer::ApiServer(ServerContext& context)
    : _context(context), _users(context), _ghostRaces(context), _tournaments(context)
{
    // A route needs a token unless it passes false. Login does, since that caller has no session
    // token yet.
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
        {"/api/GhostRace/PlaceForTournament",
         get([this](const ApiRequest& r) { return _ghostRaces.PlaceForTournament(r); })},
        {"/api/Tournament/GetTournament", get([this](const ApiRequest& r) { return _tournaments.Get(r); })},
        {"/api/Tournament/GetTournamentWithSecret",
         get([this](const ApiRequest& r) { return _tournaments.GetWithSecret(r); })},
        {"/api/Tournament/GetPublicTournaments",
         get([this](const ApiRequest& r) { return _tournaments.ListPublic(r); })},
        {"/api/Tournament/CreateTournament",
         post([this](const ApiRequest& r) { return _tournaments.Create(r); })},
    };

    // Built last because both callbacks capture this and reach the routes and endpoints, which
    // must be complete by then.
    _front = std::make_unique<HttpFront>(
        _context.Settings, _context.Stats, [this](const FrontRequest& r) { return Answer(r); },
        [this](const FrontRequest& r, int status, double seconds, size_t bytes)
        { Observe(r, status, seconds, bytes); });
}

// Members go in reverse order of declaration, so _front is destroyed first and shuts its workers
// down while the endpoints and routes their jobs use still exist.
ApiServer::~ApiServer() = default;

// Maps a path to a name from a fixed set, so that arbitrary paths sent by clients cannot add new
// names to the metrics. The returned reference points to a route key or a static string, never to
// the argument.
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

// Reads the schema version only to make the store do some work; the value is dropped. An exception
// counts as a store error and gives 503.
ApiResponse ApiServer::Health()
{
    try
    {
        _context.Store.SchemaVersion();
        return Text(200, "ok\n");
    }
    catch (const std::exception&)
    {
        _context.Stats.CountStoreError();
        return Text(503, "the database is not reachable\n");
    }
}

ApiResponse ApiServer::Answer(const FrontRequest& req)
{
    const size_t q = req.Target.find('?');
    // Without a '?' q is npos and substr takes the whole target. The path is decoded before
    // matching, and '+' stays '+' here because it means a space only in a query.
    const std::string path = Decode(std::string_view(req.Target).substr(0, q), false);
    const bool get = req.Method == "GET";
    if (get && path == "/healthz")
        return Health();
    if (get && path == "/metrics")
        return ApiResponse{200, _context.Stats.Render(), "text/plain; version=0.0.4; charset=utf-8"};
    // Methods other than GET and POST get 404 even under /api/. A GET on a POST route, or the
    // reverse, passes here and gets 405 from Dispatch.
    if (path.rfind("/api/", 0) != 0 || (!get && req.Method != "POST"))
        return Text(404, "not found\n");

    ApiRequest request;
    request.Method = req.Method;
    request.Path = path;
    request.Body = req.Body;
    request.RemoteAddress = req.RemoteAddress;
    request.IdempotencyKey = req.Header("idempotency-key");
    if (q != std::string::npos)
        ParseQuery(std::string_view(req.Target).substr(q + 1), request.Query);
    ApiResponse answer = Dispatch(std::move(request), req.Header("authorization"));
    // HTTP requires a 401 to name the scheme the client should use, so the header is added here
    // for every 401, including one from a handler.
    if (answer.Status == 401)
        answer.Headers.emplace_back("WWW-Authenticate", "Bearer");
    return answer;
}

void ApiServer::Observe(const FrontRequest& req, int status, double seconds, size_t bytes)
{
    const std::string path = req.Target.substr(0, req.Target.find('?'));
    // A request refused before its header was parsed has an empty target, so it is counted as
    // "other" and logged with "-" for method and target.
    _context.Stats.ObserveRequest(RouteName(path), status, seconds);
    if (_context.Settings.AccessLog)
        Runtime::Log::Info(AccessLog::Line(req.RemoteAddress, req.Method.empty() ? "-" : req.Method,
                                           req.Target.empty() ? "-" : req.Target, status, seconds, bytes));
}

// Takes the request by value because the verified user id is written into it before the handler
// sees it. Refusals and store errors become answers here; other exceptions pass on to the caller,
// and the front's worker turns standard ones into a 500.
ApiResponse ApiServer::Dispatch(ApiRequest request, const std::string& authorization)
{
    const auto text = [](int status, std::string reason) {
        return ApiResponse{status, std::move(reason), "text/plain; charset=utf-8"};
    };
    const auto it = _routes.find(request.Path);
    if (it == _routes.end())
        return text(404, "not found");
    const Route& route = it->second;
    // Checked before the token, so a wrong method gives 405 even to a caller without a session.
    if (route.Method != request.Method)
        return text(405, "use " + route.Method);
    if (route.NeedsToken)
    {
        constexpr std::string_view bearer = "Bearer ";
        // The `<=` also refuses a bare "Bearer " with no token after it. The prefix is compared
        // case-sensitively.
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
        // The details go to the log only; the client gets a fixed text.
        _context.Stats.CountStoreError();
        Runtime::Log::Error(std::string("store error on ") + it->first + ": " + e.what());
        return text(503, "the store is unavailable; nothing was saved");
    }
}

int ApiServer::Bind()
{
    return _front->Bind();
}

bool ApiServer::Run()
{
    _front->Run();
    return true;
}

void ApiServer::Stop()
{
    _front->Stop();
}
} // namespace Montaro::Server
