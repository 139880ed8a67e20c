/*
 * Runs programs as child processes for tests, either to their end or as a server that lives as
 * long as its object. The server's constructor returns once the port has shown up in the log or
 * the wait is over, and its destructor ends the process. The port reaches the test only through
 * that log file.
 */
#include "tests/support/ServerProgram.h"

#include "tests/support/TestPaths.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestSupport
{

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen(output.c_str(), "w", stdout) || !freopen(output.c_str(), "a", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ServerProgram::ServerProgram(const std::filesystem::path& folder, const std::string& secret)
    : _log(folder / "server.log")
{
    _pid = fork();
    if (_pid == 0)
    {
        // Set after the fork, so the test program's own environment stays as it was.
        setenv("MONTARO_SERVER_SECRET", secret.c_str(), 1);
        const std::string program = std::filesystem::absolute(BuildDir() / "montaro-server").string();
        const std::string db = "sqlite:" + (folder / "server.db").string();
        if (!freopen(_log.c_str(), "w", stdout) || !freopen(_log.c_str(), "a", stderr))
            _exit(126);
        execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1:0", "--db", db.c_str(), nullptr);
        _exit(127);
    }
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    // Looks up to 500 times, 10 ms apart, about five seconds; if no such line appears the port
    // stays 0.
    for (int i = 0; i < 500 && _port == 0; ++i)
    {
        std::smatch match;
        const std::string text = ReadText(_log);
        if (std::regex_search(text, match, listening))
            _port = std::stoi(match[1]);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProgram::~ServerProgram()
{
    if (_pid > 0)
    {
        kill(_pid, SIGTERM);
        // Waiting reaps the child, and means that the server no longer writes to its folder once
        // the destructor returns.
        waitpid(_pid, nullptr, 0);
    }
}

} // namespace TestSupport
