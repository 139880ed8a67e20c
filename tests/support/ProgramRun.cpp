/*
 * Starts built programs for tests and waits for them to end. RunBuiltProgram goes through the
 * shell and reads the output back from two scratch files. RunMontaro forks and executes directly,
 * and leaves the output in a log file.
 */
#include "tests/support/ProgramRun.h"

#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{
ProgramRun RunBuiltProgram(const std::string& program, const std::string& args,
                           const std::filesystem::path& scratch)
{
    const auto out = scratch / "stdout";
    const auto err = scratch / "stderr";
    const std::string command =
        (BuildDir() / program).string() + " " + args + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = Runtime::Files::ReadAllText(out).Value();
    run.Err = Runtime::Files::ReadAllText(err).Value();
    return run;
}

int RunMontaro(const std::filesystem::path& folder, const std::vector<std::string>& arguments, int seconds,
               const std::string& log)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The child leaves with _exit so that it does not run the test program's exit handlers or
        // flush its copied buffers.
        if (chdir(folder.c_str()) != 0)
            _exit(125);
        const char* asan = std::getenv("ASAN_OPTIONS");
        // A colon joins the option to what is already set: "a=1" becomes "a=1:detect_leaks=0".
        const std::string options =
            std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        // timeout ends the program when the time is up and then exits with 124.
        std::vector<std::string> all = {"/usr/bin/timeout", std::to_string(seconds),
                                        std::filesystem::absolute(BuildDir() / "montaro").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of all, which must not change before execv.
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = (folder / log).string();
        if (!freopen(out.c_str(), "w", stdout) || !freopen(out.c_str(), "a", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace TestSupport
