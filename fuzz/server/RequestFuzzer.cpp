// libFuzzer target for the server's request handling: a request's route, query and body go into
// the API as the HTTP layer hands them over, without the socket, against a real SQLite store. Any
// request is answered (a refusal included), never a crash, a sanitizer report or a 5xx.
//
// Input: byte 0 picks the route (or, past the list, takes the first line as the path), byte 1 the
// method and the token (none, valid, garbage); then the query "a=1&b=2" up to the first newline,
// and the body after it.
#include "fuzz/support/FuzzInput.h"
#include "server/config/ServerSettings.h"
#include "server/content/TrackCatalog.h"
#include "server/http/ApiServer.h"
#include "server/store/IStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Montaro::Server;
namespace fs = std::filesystem;

namespace
{
constexpr std::array<const char*, 12> Routes = {
    "/api/User/auth",
    "/api/User/updateUserInfo",
    "/api/User/getUserInfo",
    "/api/GhostRace",
    "/api/GhostRace/SparringForTrackVariant",
    "/api/GhostRace/FinishedRaceCount",
    "/api/GhostRace/TopForTrackVariant",
    "/api/GhostRace/TopForTournament",
    "/api/Tournament/GetTournament",
    "/api/Tournament/GetTournamentWithSecret",
    "/api/Tournament/GetPublicTournaments",
    "/api/Tournament/CreateTournament",
};

struct Server
{
    Server()
    {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("montaro-fuzz-server-" + std::to_string(getpid()));
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        settings.Database = "sqlite:" + (folder / "server.db").string();
        settings.SqliteSynchronous = "normal";
        store = OpenStore(settings.Database, 1, settings.SqliteSynchronous);
        context = std::make_unique<ServerContext>(
            *store, TrackCatalog::FromFolder(fs::path(MONTARO_SOURCE_DIR) / "content" / "SpreadsheetsData"),
            JwtSigner(std::vector<uint8_t>(32, 7), std::chrono::hours(1)), settings);
        api = std::make_unique<ApiServer>(*context);
        // User 1 exists, so a valid token names a real player.
        ApiRequest login{
            "GET", "/api/User/auth", {{"logintype", "device"}, {"token", "fuzz-device"}}, "", "127.0.0.1"};
        if (api->Dispatch(login, "").Status != 200)
            std::abort();
        token = "Bearer " + context->Tokens.Issue(1, std::chrono::system_clock::now());
    }
    ~Server()
    {
        api.reset();
        context.reset();
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    ServerSettings settings;
    std::unique_ptr<IStore> store;
    std::unique_ptr<ServerContext> context;
    std::unique_ptr<ApiServer> api;
    std::string token;
};

std::map<std::string, std::string> ReadQuery(std::string_view text)
{
    std::map<std::string, std::string> query;
    while (!text.empty())
    {
        const size_t end = std::min(text.find('&'), text.size());
        const std::string_view part = text.substr(0, end);
        const size_t equals = part.find('=');
        std::string name(part.substr(0, equals));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        query[name] = equals == std::string_view::npos ? std::string() : std::string(part.substr(equals + 1));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return query;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::QuietLog();
    static Server server;
    if (size < 2)
        return 0;
    std::string_view rest = Fuzz::Text(data + 2, size - 2);
    ApiRequest request;
    request.RemoteAddress = "127.0.0.1";
    if (data[0] < Routes.size())
        request.Path = Routes[data[0]];
    else
    {
        const size_t line = std::min(rest.find('\n'), rest.size());
        request.Path = std::string(rest.substr(0, line));
        rest.remove_prefix(std::min(line + 1, rest.size()));
    }
    request.Method = (data[1] & 1) != 0 ? "POST" : "GET";
    const int tokenKind = (data[1] >> 1) % 3;
    const std::string authorization = tokenKind == 0 ? "" : tokenKind == 1 ? server.token : "Bearer x.y.z";
    const size_t line = std::min(rest.find('\n'), rest.size());
    request.Query = ReadQuery(rest.substr(0, line));
    request.Body = std::string(rest.substr(std::min(line + 1, rest.size())));
    const ApiResponse response = server.api->Dispatch(std::move(request), authorization);
    // A request the server cannot serve is the client's fault, never the server's.
    if (response.Status < 200 || response.Status >= 500)
        std::abort();
    return 0;
}
