#include "tests/support/ProgramRun.h"

#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <sys/wait.h>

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
} // namespace TestSupport
