#pragma once

#include <map>
#include <string>
#include <vector>

namespace Montaro::Server
{
// The whole program: settings, store, secret, design tables, then serving until SIGINT or SIGTERM
// (or the admin commands). Prints "listening on HOST:PORT" on standard output once it accepts
// connections. Returns the exit code.
int RunServerProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     const std::string& programPath);
} // namespace Montaro::Server
