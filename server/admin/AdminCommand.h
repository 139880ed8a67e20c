#pragma once

#include "server/config/ServerSettings.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Montaro::Server::AdminCommand
{
// The options the admin commands read besides the server settings.
const std::vector<std::string>& OptionNames();

// The commands' usage text.
const char* Usage();
// True for the words that ask for it: help, --help, -h.
bool IsHelp(const std::string& word);

// `montaro-server admin <command>`: create-tournament, users, runs, tournaments. Writes to `out`,
// errors to `err`; returns the process exit code.
int Run(const ServerSettings& settings, const std::filesystem::path& programPath, std::ostream& out,
        std::ostream& err);
} // namespace Montaro::Server::AdminCommand
