#pragma once

#include "runtime/platform/Result.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Where the game's server lives: a setting, read from "--server URL" on the command line, else from the
// environment variable MONTARO_SERVER, else from the "Server" member of the config file, else the
// build's default. Every endpoint path is appended to it,
// so it must end with "/". HTTPS is required except for loopback hosts (a local server while testing).
class ServerSettings
{
public:
    static constexpr const char* DefaultServer = "https://montaro.example/api/";
    static constexpr const char* ConfigFileName = "server.json";
    static constexpr const char* EnvironmentVariable = "MONTARO_SERVER";

    // The persistent data folder's config file.
    static std::filesystem::path DefaultConfigFile();

    // The first setting present wins; a present but invalid one is an error, never silently replaced.
    // environment: the value of MONTARO_SERVER, none when unset (an empty value counts as unset).
    static Runtime::Result<std::string> Resolve(std::span<const std::string> arguments,
                                                const std::filesystem::path& configFile,
                                                std::optional<std::string_view> environment = std::nullopt);
    // The program's arguments, the process environment and the data folder's config file.
    static Runtime::Result<std::string> Resolve(int argc, const char* const* argv);

    // The address as given when it is usable, else why not.
    static Runtime::Result<std::string> Validate(std::string_view url);
};
