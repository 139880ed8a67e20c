/*
 * Starts the montaro-server binary as a child process with its output sent to a file, and reads
 * that file back to learn what the child did. The constructor and RunToEnd both go through Spawn:
 * the constructor then polls the file until the port appears, while RunToEnd blocks until the exit
 * and returns the code and the text. The instance methods share _pid, where a positive value
 * stands for a child not yet reaped; Wait sets it to -1, after which Signal and the destructor do
 * nothing.
 */
#include "tests/server/ServerProcess.h"

#include "tests/support/TestPaths.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ServerTests
{
namespace
{
pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const std::filesystem::path& output, const std::vector<std::string>& launcher = {})
{
    // With a launcher, argv[0] is the launcher and the program's path becomes one of its
    // arguments; without one, argv[0] is the program itself.
    std::vector<std::string> argv = launcher;
    argv.push_back(ServerProcess::Program().string());
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers point into the strings of argv, so argv must not change or go away before the
    // spawn. The null at the end is how exec finds the end of the list.
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    // The test's environment without any server setting, then the ones asked for.
    std::vector<std::string> envp;
    for (char** e = environ; e && *e; ++e)
        if (std::string(*e).rfind("MONTARO_SERVER_", 0) != 0)
            envp.emplace_back(*e);
    for (const auto& [k, v] : env)
        envp.push_back(k + "=" + v);
    std::vector<char*> cenv;
    for (auto& e : envp)
        cenv.push_back(e.data());
    cenv.push_back(nullptr);

    // The actions run in the child in the order added. Descriptor 2 is duplicated from 1 after 1
    // is opened, so both streams share one file offset and do not overwrite each other. Reads from
    // stdin hit end of file at once.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int ExitCode(int status)
{
    // An exit with 3 gives 3; a death by SIGTERM (15) gives 143.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}
} // namespace

std::filesystem::path ServerProcess::Program()
{
    return TestSupport::BuildDir() / "montaro-server";
}

ServerProcess::ServerProcess(const std::filesystem::path& workDir, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env,
                             const std::vector<std::string>& launcher)
{
    // Counted across all instances, so a second server in the same workDir gets its own log
    // instead of truncating the first one's.
    static int counter = 0;
    _outputFile = workDir / ("server-" + std::to_string(++counter) + ".log");
    _pid = Spawn(args, env, _outputFile, launcher);
    const std::regex listening("listening on [^\\s]+:([0-9]+)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::smatch m;
        const std::string text = ReadAll(_outputFile);
        if (std::regex_search(text, m, listening))
        {
            _port = std::stoi(m[1]);
            return;
        }
        int status = 0;
        // WNOHANG returns 0 while the child runs. A match means the child has just been reaped, so
        // the pid is dropped: the system may reuse the number.
        if (waitpid(_pid, &status, WNOHANG) == _pid)
        {
            _pid = -1;
            throw std::runtime_error("montaro-server exited at start: " + ReadAll(_outputFile));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("montaro-server did not start: " + ReadAll(_outputFile));
}

ServerProcess::~ServerProcess()
{
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    // 500 polls of 10 ms give the server about 5 seconds to stop by itself. SIGKILL cannot be
    // caught, so the blocking wait after it is short.
    for (int i = 0; i < 500; ++i)
    {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
}

void ServerProcess::Signal(int signal)
{
    if (_pid > 0)
        kill(_pid, signal);
}

int ServerProcess::Wait()
{
    if (_pid <= 0)
        return -1;
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return ExitCode(status);
}

std::string ServerProcess::Output() const
{
    return ReadAll(_outputFile);
}

int ServerProcess::RunToEnd(const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env, std::string& output)
{
    // mkstemp replaces the X's in place, so this must be a writable array. Only the unique name is
    // needed: Spawn opens the file again by path.
    char name[] = "/tmp/montaro-server-run-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    close(fd);
    const pid_t pid = Spawn(args, env, name);
    int status = 0;
    waitpid(pid, &status, 0);
    output = ReadAll(name);
    std::filesystem::remove(name);
    return ExitCode(status);
}
} // namespace ServerTests
