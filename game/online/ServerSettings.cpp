/*
 * Picks the server address from several settings and checks it before use. The argc/argv overload
 * of Resolve gathers the arguments, the environment value and the config path, then passes them to
 * the other overload, which can therefore run without the real process environment. That one walks
 * the sources in order and sends the first it finds through Validate, the built-in default
 * included. Bad settings come back as a failed Result with a readable reason.
 */
#include "game/online/ServerSettings.h"

#include "runtime/platform/Files.h"
#include "runtime/platform/Json.h"
#include "runtime/platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

using Runtime::Result;

namespace
{
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Decides whether plain http is allowed. Expects the host as Validate cuts it: lower case, no
// port, IPv6 brackets kept. The prefix alone is not enough, since "127.example.com" is an ordinary
// host name.
bool IsLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) != 0)
        return false;
    int parts = 0;
    size_t start = 0;
    while (start <= host.size())
    {
        const size_t end = std::min(host.find('.', start), host.size());
        const std::string part = host.substr(start, end - start);
        // The length test comes before std::stoi, so a long run of digits cannot make it throw.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}
} // namespace

std::filesystem::path ServerSettings::DefaultConfigFile()
{
    return Runtime::Paths::PersistentDataPath() / ConfigFileName;
}

Result<std::string> ServerSettings::Validate(std::string_view url)
{
    const auto fail = [&](const std::string& why)
    {
        return Result<std::string>::Fail("Invalid server address \"" + std::string(url.substr(0, 200)) +
                                         "\": " + why);
    };
    // The checks on scheme and host use this copy; the result keeps the caller's spelling, as
    // paths can be case-sensitive.
    const std::string lower = Lower(url);
    bool secure = false;
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0)
    {
        secure = true;
        rest = 8;
    }
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return fail("it must start with https://");
    // Bytes from 127 up are refused too, so the ::isdigit calls further on do not see a negative
    // char.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 32 || c >= 127; }))
        return fail("it holds spaces or control characters");
    if (url.find_first_of("?#") != std::string_view::npos)
        return fail("it may not carry a query or fragment");
    const size_t slash = lower.find('/', rest);
    if (slash == std::string::npos)
        return fail("it must end with \"/\"");
    const std::string authority = lower.substr(rest, slash - rest);
    if (authority.find('@') != std::string::npos)
        return fail("it may not carry a user name or password");
    std::string host = authority;
    // An IPv6 address has colons of its own, so the port is looked for after the bracket:
    // "[::1]:8080" gives port ":8080" and host "[::1]".
    if (!host.empty() && host.front() == '[')
    {
        const size_t close = host.find(']');
        if (close == std::string::npos)
            return fail("unclosed IPv6 address");
        const std::string port = host.substr(close + 1);
        if (!port.empty() &&
            (port[0] != ':' || port.size() == 1 || !std::all_of(port.begin() + 1, port.end(), ::isdigit)))
            return fail("bad port");
        host = host.substr(0, close + 1);
    }
    else if (const size_t colon = host.find(':'); colon != std::string::npos)
    {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(), ::isdigit))
            return fail("bad port");
        host = host.substr(0, colon);
    }
    if (host.empty())
        return fail("no host");
    if (url.back() != '/')
        return fail("it must end with \"/\"");
    if (!secure && !IsLoopbackHost(host))
        return fail("plain http is only allowed for loopback addresses; use https://");
    return Result<std::string>::Ok(std::string(url));
}

Result<std::string> ServerSettings::Resolve(std::span<const std::string> arguments,
                                            const std::filesystem::path& configFile,
                                            std::optional<std::string_view> environment)
{
    // The first --server on the command line decides; a later one is not looked at. "--server="
    // with nothing behind it fails in Validate instead of falling through to the next source.
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--server")
        {
            if (i + 1 >= arguments.size())
                return Result<std::string>::Fail("--server needs a URL");
            return Validate(arguments[i + 1]);
        }
        if (arguments[i].rfind("--server=", 0) == 0)
            return Validate(std::string_view(arguments[i]).substr(9));
    }
    if (environment && !environment->empty())
    {
        Result<std::string> address = Validate(*environment);
        if (!address)
            return Result<std::string>::Fail(std::string(EnvironmentVariable) + ": " + address.Error());
        return address;
    }
    std::error_code ec;
    // This overload of exists reports trouble through ec instead of throwing. A file that is
    // absent or cannot be queried leads to the default, as does an object without "Server".
    if (!configFile.empty() && std::filesystem::exists(configFile, ec))
    {
        auto text = Runtime::Files::ReadAllText(configFile, 64 * 1024);
        if (!text)
            return Result<std::string>::Fail("Cannot read " + configFile.string() + ": " + text.Error());
        auto json = Runtime::Json::Parse(text.Value());
        if (!json || !json.Value().is_object())
            return Result<std::string>::Fail(configFile.string() + " is not a JSON object");
        auto it = json.Value().find("Server");
        if (it != json.Value().end())
        {
            if (!it->is_string())
                return Result<std::string>::Fail(configFile.string() + ": \"Server\" must be text");
            return Validate(it->get<std::string>());
        }
    }
    return Validate(DefaultServer);
}

Result<std::string> ServerSettings::Resolve(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program name by convention.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    std::optional<std::string_view> environment;
    if (const char* value = std::getenv(EnvironmentVariable))
        environment = value;
    return Resolve(arguments, DefaultConfigFile(), environment);
}
