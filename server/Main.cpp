#include "server/ServerProgram.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::map<std::string, std::string> env;
    for (char** e = environ; e && *e; ++e)
    {
        const std::string entry(*e);
        if (entry.rfind("MONTARO_SERVER_", 0) != 0)
            continue;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos)
            env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
    }
    // The real path, so the built-in content beside the program is found however it was started.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return Montaro::Server::RunServerProgram(args, env, ec ? std::string(argv[0]) : self.string());
}
