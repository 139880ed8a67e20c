#include "server/ServerProgram.h"

#include "runtime/core/Log.h"
#include "server/admin/AdminCommand.h"
#include "server/config/SigningSecret.h"
#include "server/content/RaceCourses.h"
#include "server/http/ApiServer.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace Montaro::Server
{
namespace
{
constexpr const char* Usage =
    "usage: montaro-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...] "
    "[--config FILE] [--key value ...]\n"
    "       montaro-server admin <command> ...   (montaro-server admin help)\n";

// Where a generated secret is kept: beside an SQLite file; nowhere for PostgreSQL (every process
// must share one secret, so it has to be given).
std::filesystem::path SecretFolder(const std::string& database)
{
    if (database.rfind("sqlite:", 0) != 0)
        return {};
    const auto path = std::filesystem::absolute(database.substr(7));
    return path.parent_path();
}
// SQLite readers run in this process: one connection per worker. PostgreSQL connections each hold a
// backend process; past about two per core they only contend for the same cores (on two cores, four
// connections serve sparring at 5 700 req/s where sixteen managed 3 600).
size_t StorePoolSize(const ServerSettings& settings)
{
    if (settings.StorePoolSize > 0)
        return static_cast<size_t>(settings.StorePoolSize);
    const auto workers = static_cast<size_t>(settings.Workers());
    if (settings.Database.rfind("sqlite:", 0) == 0)
        return workers;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const size_t cores =
        sched_getaffinity(0, sizeof usable, &usable) == 0 ? static_cast<size_t>(CPU_COUNT(&usable)) : 4;
    return std::min(workers, std::max<size_t>(4, 2 * cores));
}
} // namespace

int RunServerProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     const std::string& programPath)
{
    ServerSettings settings;
    try
    {
        const bool admin = !args.empty() && args[0] == "admin";
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h"))
        {
            std::cout << Usage;
            return 0;
        }
        if (admin && args.size() >= 2 && AdminCommand::IsHelp(args[1]))
        {
            std::cout << AdminCommand::Usage();
            return 0;
        }
        settings =
            ServerSettings::Load(args, env, admin ? AdminCommand::OptionNames() : std::vector<std::string>{});
        if (admin)
            return AdminCommand::Run(settings, programPath, std::cout, std::cerr);
        if (!settings.Positional.empty())
            throw SettingsError("unexpected argument \"" + settings.Positional[0] + "\"");
    }
    catch (const SettingsError& e)
    {
        std::cerr << "montaro-server: " << e.what() << "\n" << Usage;
        return 2;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread (workers
    // included, which inherit the mask) never sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Answers are tens of kilobytes, made and freed thousands of times a second on many threads: keep
    // freed memory for reuse instead of handing it back to the system (and faulting it in again) each time.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);

    try
    {
        const auto tablesFolder =
            settings.Tables.empty() ? TrackCatalog::DefaultFolder(programPath) : settings.Tables;
        auto tracks = TrackCatalog::FromFolder(tablesFolder);
        std::optional<RaceCourses> courses;
        if (settings.CheckCourses)
            courses = RaceCourses::Load(
                tracks,
                settings.Tracks.empty() ? RaceCourses::DefaultTracksFolder(programPath) : settings.Tracks,
                tablesFolder);
        const size_t poolSize = StorePoolSize(settings);
        auto store = OpenStore(settings.Database, poolSize, settings.SqliteSynchronous);
        auto secret = SigningSecret::Load(settings, SecretFolder(settings.Database));
        ServerContext context(*store, std::move(tracks), JwtSigner(std::move(secret), settings.TokenLifetime),
                              settings);
        context.Courses = courses ? &*courses : nullptr;
        ApiServer server(context);
        const int port = server.Bind();

        std::thread(
            [&server, stopSignals]
            {
                int signal = 0;
                sigwait(&stopSignals, &signal);
                Runtime::Log::Info("montaro-server: stopping");
                server.Stop();
            })
            .detach();

        Runtime::Log::Info(
            "montaro-server: " + store->Kind() + " store at schema version " +
            std::to_string(store->SchemaVersion()) + ", " + std::to_string(context.Tracks.Size()) +
            " tracks, " +
            (courses ? "runs checked against their courses" : "runs not checked against courses") + ", " +
            std::to_string(settings.Workers()) + " workers");
        std::printf("listening on %s:%d\n", settings.ListenHost.c_str(), port);
        std::fflush(stdout);
        return server.Run() ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        std::cerr << "montaro-server: " << e.what() << "\n";
        return 1;
    }
}
} // namespace Montaro::Server
