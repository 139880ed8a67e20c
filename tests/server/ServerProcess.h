#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ServerTests
{
// The real montaro-server, started as a child process with its output in a file. The constructor
// returns once it prints its "listening on" line (or throws with what it printed).
class ServerProcess
{
public:
    // `launcher` runs before the program (e.g. {"taskset", "-c", "0,1"}), found on the PATH.
    ServerProcess(const std::filesystem::path& workDir, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env,
                  const std::vector<std::string>& launcher = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return _port; }
    pid_t Pid() const { return _pid; }
    void Signal(int signal);
    // Waits for the exit; returns the exit code, or 128 + signal.
    int Wait();
    std::string Output() const;

    // Runs the program to completion (for admin commands and refusals at start).
    static int RunToEnd(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                        std::string& output);
    static std::filesystem::path Program();

private:
    pid_t _pid = -1;
    int _port = 0;
    std::filesystem::path _outputFile;
};
} // namespace ServerTests
