/*
 * Turns the config file, environment and command line into one validated settings object. Load
 * collects the command-line options without applying them, then runs the file, the environment and
 * those options through Apply in that order, so a later source simply overwrites an earlier one.
 * Apply converts the text and checks its range, so a value meets the same rules whichever source
 * it came from. Bad input ends in a SettingsError and no settings object is returned. Workers is
 * asked afterwards and derives the thread count from the final values.
 */
#include "server/config/ServerSettings.h"
#include "runtime/platform/ParseWhole.h"

#include <algorithm>
#include <fstream>
#include <sched.h>
#include <sstream>

namespace Montaro::Server
{
namespace
{
// Blank input has to leave before the substr, because find_first_not_of then gives npos, and
// substr throws for a start beyond the end. For " a b " the bounds are 1 and 3, so three
// characters from index 1 remain and the inner space is kept.
std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The range is checked while the number is still a long long, so callers can narrow the result to
// int or size_t without losing bits, as long as the limits they pass fit the target type. Both
// limits are inclusive, and text that is not a number gives the same message as one out of range.
long long ParseInteger(const std::string& key, const std::string& value, long long min, long long max)
{
    const std::optional<long long> v = Runtime::ParseWhole<long long>(value);
    if (!v || *v < min || *v > max)
        throw SettingsError("setting " + key + ": expected a whole number from " + std::to_string(min) +
                            " to " + std::to_string(max) + ", got \"" + value + "\"");
    return *v;
}

// The words are compared exactly, so "True" or "ON" is refused rather than quietly read as false.
bool ParseBool(const std::string& key, const std::string& value)
{
    if (value == "1" || value == "true" || value == "yes" || value == "on")
        return true;
    if (value == "0" || value == "false" || value == "no" || value == "off")
        return false;
    throw SettingsError("setting " + key + ": expected true or false, got \"" + value + "\"");
}

void ParseListen(const std::string& value, std::string& host, int& port)
{
    // The last colon separates the port, since an IPv6 host holds colons of its own. "[::1]:8080"
    // splits at index 5 into "[::1]" and "8080", and the brackets are then dropped to leave "::1".
    // A value that starts with its only colon, such as ":8080", has no host and is refused.
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw SettingsError("setting listen: expected HOST:PORT, got \"" + value + "\"");
    host = value.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    port = static_cast<int>(ParseInteger("listen", value.substr(colon + 1), 0, 65535));
}

void LoadFile(ServerSettings& settings, const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw SettingsError("cannot read the config file " + path.string());
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        // A '#' starts a comment anywhere on the line, so a value in this file cannot contain one.
        // Without a '#', find returns npos and substr keeps the whole line.
        const std::string text = Trim(line.substr(0, line.find('#')));
        if (text.empty())
            continue;
        // Only the first '=' separates, so a value may contain more of them: "db = x?a=b" gives
        // the key "db" and the value "x?a=b".
        const size_t eq = text.find('=');
        if (eq == std::string::npos)
            throw SettingsError(path.string() + ":" + std::to_string(number) + ": expected key = value");
        const std::string key = Trim(text.substr(0, eq));
        if (key == "secret")
            throw SettingsError(path.string() + ":" + std::to_string(number) +
                                ": the secret is not read from the config file; use secret_file or "
                                "MONTARO_SERVER_SECRET");
        // A key that appears twice in the file is applied twice, and the later line wins.
        settings.Apply(key, Trim(text.substr(eq + 1)));
    }
}
} // namespace

int ServerSettings::Workers() const
{
    // An explicit thread count wins for either back-end. Apply accepts no value below 1, so 0 can
    // only be the untouched default.
    if (Threads > 0)
        return Threads;
    if (Database.rfind("sqlite:", 0) == 0)
        return 16;
    // Every PostgreSQL worker holds a busy backend on the same cores: on two cores sixteen workers
    // queued each other into a 100 ms tail where four answered within 16 ms at the same rate.
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // The affinity mask counts the cores this process may run on, which can be fewer than the
    // machine has. If the call fails, 2 cores are assumed. The result is then 4 workers for 1 or 2
    // cores and 16 for 8 cores.
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 2;
    return std::max(4, 2 * cores);
}

// The key must already be in its underscore form; Load converts the dashes of command-line options
// before calling. Checks here look at one key at a time, because the sources arrive separately and
// a pair may still be incomplete; rules that span keys belong at the end of Load. A new setting
// needs a branch here, and also an entry in envKeys if the environment should reach it.
void ServerSettings::Apply(const std::string& key, const std::string& value)
{
    if (key == "listen")
        ParseListen(value, ListenHost, ListenPort);
    else if (key == "db")
        Database = value;
    else if (key == "secret_file")
        SecretFile = value;
    else if (key == "tls_cert")
        TlsCertificate = value;
    else if (key == "tls_key")
        TlsKey = value;
    else if (key == "deep_link_base")
        DeepLinkBase = value;
    else if (key == "tables")
        Tables = value;
    else if (key == "tracks")
        Tracks = value;
    else if (key == "ghost_checks")
    {
        // Checked before the comparison below, which would otherwise turn a misspelt "full" into
        // false and switch the course checks off.
        if (value != "full" && value != "basic")
            throw SettingsError("setting ghost_checks: expected full or basic");
        CheckCourses = value == "full";
    }
    else if (key == "token_lifetime_hours")
        TokenLifetime = std::chrono::hours(ParseInteger(key, value, 1, 24 * 365));
    else if (key == "threads")
        Threads = static_cast<int>(ParseInteger(key, value, 1, 1024));
    else if (key == "io_threads")
        IoThreads = static_cast<int>(ParseInteger(key, value, 1, 64));
    else if (key == "max_queued_connections")
        MaxQueuedConnections = static_cast<int>(ParseInteger(key, value, 1, 65536));
    else if (key == "max_connections")
        MaxConnections = static_cast<int>(ParseInteger(key, value, 1, 1000000));
    else if (key == "max_connections_per_address")
        MaxConnectionsPerAddress = static_cast<int>(ParseInteger(key, value, 1, 1000000));
    else if (key == "request_timeout")
        RequestTimeout = std::chrono::seconds(ParseInteger(key, value, 1, 300));
    else if (key == "max_header_bytes")
        MaxHeaderBytes = static_cast<size_t>(ParseInteger(key, value, 1024, 1024 * 1024));
    else if (key == "max_header_count")
        MaxHeaderCount = static_cast<int>(ParseInteger(key, value, 8, 10000));
    else if (key == "keep_alive_max_count")
        KeepAliveMaxCount = static_cast<int>(ParseInteger(key, value, 1, 100000));
    else if (key == "keep_alive_timeout")
        KeepAliveTimeout = std::chrono::seconds(ParseInteger(key, value, 1, 300));
    else if (key == "read_timeout")
        ReadTimeout = std::chrono::seconds(ParseInteger(key, value, 1, 300));
    else if (key == "write_timeout")
        WriteTimeout = std::chrono::seconds(ParseInteger(key, value, 1, 300));
    else if (key == "max_body_bytes")
        MaxBodyBytes = static_cast<size_t>(ParseInteger(key, value, 1024, 64LL * 1024 * 1024));
    else if (key == "store_pool_size")
        StorePoolSize = static_cast<int>(ParseInteger(key, value, 0, 1024));
    else if (key == "sqlite_synchronous")
    {
        if (value != "full" && value != "normal")
            throw SettingsError("setting sqlite_synchronous: expected full or normal");
        SqliteSynchronous = value;
    }
    else if (key == "secret_failures_per_user")
        SecretFailuresPerUser = static_cast<int>(ParseInteger(key, value, 1, 1000000));
    else if (key == "secret_failures_per_address")
        SecretFailuresPerAddress = static_cast<int>(ParseInteger(key, value, 1, 1000000));
    else if (key == "secret_failure_window")
        SecretFailureWindow = std::chrono::seconds(ParseInteger(key, value, 1, 86400 * 7));
    else if (key == "access_log")
        AccessLog = ParseBool(key, value);
    else if (key == "answer_cache_ms")
        AnswerCacheAge = std::chrono::milliseconds(ParseInteger(key, value, 0, 1000));
    else
        throw SettingsError("unknown setting \"" + key + "\"");
}

ServerSettings ServerSettings::Load(const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& env,
                                    const std::vector<std::string>& extraKeys)
{
    // Options as pairs first, so the config file named on the command line can be read before the
    // environment and the other options are laid over it.
    std::vector<std::pair<std::string, std::string>> options;
    // Words without a leading "--" keep their order here, and Extra options are kept apart from
    // the settings, so neither goes through Apply.
    std::vector<std::string> positional;
    std::map<std::string, std::string> extra;
    std::filesystem::path configFile;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0)
        {
            positional.push_back(a);
            continue;
        }
        std::string key = a.substr(2), value;
        // Both "--key=value" and "--key value" are accepted. The split is at the first '=', so
        // "--db=x?a=b" keeps "x?a=b" whole.
        const size_t eq = key.find('=');
        if (eq != std::string::npos)
        {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
        }
        else
        {
            // A command's own option may stand alone as a switch (admin runs --rejected).
            std::string name = key;
            // The lookup uses a converted copy, so that the error below can still show the option
            // as it was typed.
            std::replace(name.begin(), name.end(), '-', '_');
            const bool isExtra = std::find(extraKeys.begin(), extraKeys.end(), name) != extraKeys.end();
            // An extra option counts as a switch only at the end of the line or before another
            // "--" option. Followed by a plain word, it takes that word as its value, so such a
            // word does not reach the positional list.
            if (isExtra && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0))
                value = "true";
            else if (i + 1 >= args.size())
                throw SettingsError("option --" + key + " needs a value");
            else
                value = args[++i];
        }
        // Done after the value has been split off, so dashes inside a value stay as they are:
        // "--secret-file=my-key" becomes the key "secret_file" with the value "my-key".
        std::replace(key.begin(), key.end(), '-', '_');
        if (key == "secret")
            throw SettingsError("the secret is not taken from the command line (it would show in the process "
                                "list); use --secret-file or MONTARO_SERVER_SECRET");
        if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end())
            extra[key] = value;
        else if (key == "config")
            configFile = value;
        else
            options.emplace_back(key, value);
    }

    ServerSettings settings;
    if (configFile.empty())
    {
        // Consulted only when the command line named no config file. An empty variable counts as
        // unset.
        if (auto it = env.find("MONTARO_SERVER_CONFIG"); it != env.end() && !it->second.empty())
            configFile = it->second;
    }
    if (!configFile.empty())
        LoadFile(settings, configFile);

    // Only these keys are looked up in the environment; the others come from the config file or
    // the command line. The name is the prefix plus the key in capitals, so "tls_cert" is read
    // from MONTARO_SERVER_TLS_CERT.
    static const char* const envKeys[] = {
        "listen", "db",      "secret_file",        "tls_cert",   "tls_key", "deep_link_base",
        "tables", "threads", "sqlite_synchronous", "access_log", "tracks",  "ghost_checks"};
    for (const char* key : envKeys)
    {
        std::string name = "MONTARO_SERVER_" + std::string(key);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // An empty variable is skipped, so it leaves the value from the config file or the default
        // standing instead of blanking it.
        if (auto it = env.find(name); it != env.end() && !it->second.empty())
            settings.Apply(key, it->second);
    }
    if (auto it = env.find("MONTARO_SERVER_SECRET"); it != env.end())
        settings.Secret = it->second;

    // Applied last to override the other sources. Options stay in the order given, so the last of
    // a repeated option wins.
    for (const auto& [key, value] : options)
        settings.Apply(key, value);
    settings.Positional = std::move(positional);
    settings.Extra = std::move(extra);
    // Checked only now, because the certificate may come from one source and the key from another.
    // Both empty or both set passes.
    if (settings.TlsCertificate.empty() != settings.TlsKey.empty())
        throw SettingsError("TLS needs both tls_cert and tls_key");
    return settings;
}
} // namespace Montaro::Server
