#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Montaro::Server
{
class SettingsError : public std::runtime_error
{
public:
    explicit SettingsError(const std::string& message) : std::runtime_error(message) {}
};

// Everything the server is told from outside. Sources, weakest first: built-in defaults, the config
// file (`key = value` lines), the environment (MONTARO_SERVER_<KEY>), the command line (--key value).
// The signing secret is never taken from the command line or the config file: only from
// MONTARO_SERVER_SECRET or a file named by secret_file.
struct ServerSettings
{
    std::string ListenHost = "127.0.0.1";
    int ListenPort = 8080;
    std::string Database = "sqlite:montaro-server.db";
    std::string Secret; // from the environment only; never logged
    std::filesystem::path SecretFile;
    std::filesystem::path TlsCertificate;
    std::filesystem::path TlsKey;
    std::string DeepLinkBase = "montaro://tournament";
    std::filesystem::path Tables; // folder of the design sheets; empty = the built-in ones
    std::filesystem::path Tracks; // folder of the track files; empty = the built-in ones
    // Whether an upload's frames must drive its course (checkpoints, speed, jumps). Off ("basic") only
    // for benchmarks and tests that seed made-up runs.
    bool CheckCourses = true;
    std::chrono::seconds TokenLifetime = std::chrono::hours(24 * 30);

    // Connection handling of the event-driven front: a few I/O threads hold every connection, the
    // request work runs on `Threads` workers, and deadlines close the connections that stall.
    int Threads = 0; // 0 = 16 on SQLite, two per usable core (at least 4) on PostgreSQL
    int IoThreads = 2;
    int MaxQueuedConnections = 1024; // requests waiting for a worker; beyond it new ones get 503
    int MaxConnections = 10000;
    int MaxConnectionsPerAddress = 256;
    int KeepAliveMaxCount = 100;
    std::chrono::seconds KeepAliveTimeout{2};
    std::chrono::seconds ReadTimeout{5};     // for the first byte of a connection's first request
    std::chrono::seconds RequestTimeout{10}; // for a whole request, headers and body, from its first byte
    std::chrono::seconds WriteTimeout{5};
    size_t MaxHeaderBytes = 16 * 1024;
    int MaxHeaderCount = 100;
    size_t MaxBodyBytes = 1024 * 1024;
    size_t MaxQueryBytes = 2048;

    int StorePoolSize = 0; // 0 = one per worker (SQLite); two per usable core, at least 4 (PostgreSQL)
    std::string SqliteSynchronous = "full";

    int SecretFailuresPerUser = 10;
    int SecretFailuresPerAddress = 30;
    std::chrono::seconds SecretFailureWindow{600};

    bool AccessLog = true;
    // How long a top list or sparring answer is reused (0 = never); other processes' runs show
    // within it.
    std::chrono::milliseconds AnswerCacheAge{1000};

    // The leftover command-line words (for `admin ...`) and the options a command reads itself.
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Extra;

    // Reads the sources above; throws SettingsError with a message for the operator. Options named in
    // `extraKeys` are kept in Extra instead of being settings.
    static ServerSettings Load(const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& env,
                               const std::vector<std::string>& extraKeys = {});
    // The worker count: `Threads` when set, else the back-end's default.
    int Workers() const;
    // Applies one `key = value` setting.
    void Apply(const std::string& key, const std::string& value);
};
} // namespace Montaro::Server
