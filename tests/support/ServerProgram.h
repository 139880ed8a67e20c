#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport
{

// The whole text of a file ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& path);

// Runs a program with `arguments` (the first is its path), its output and errors into `output`; returns
// its exit code, or 128 + the signal that ended it.
int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output);

// The real montaro-server on a free loopback port, with a fresh SQLite database and its own signing
// secret, its output in `folder`/server.log; stopped when this goes.
class ServerProgram
{
public:
    ServerProgram(const std::filesystem::path& folder, const std::string& secret);
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // 0 when it did not start listening.
    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api/"; }
    std::string Log() const { return ReadText(_log); }

private:
    std::filesystem::path _log;
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace TestSupport
