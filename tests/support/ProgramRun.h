#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport
{
struct ProgramRun
{
    int Exit = -1; // -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// Runs one of the built programs (e.g. "montaro-tools") through the shell with `args` as written,
// keeping its standard output and error in files under `scratch`.
ProgramRun RunBuiltProgram(const std::string& program, const std::string& args,
                           const std::filesystem::path& scratch);

// Runs the built montaro in `folder` (where a drive script's texts and shots land) with `arguments`,
// ended after `seconds`, its output and errors into `folder`/`log`; returns its exit code, or
// 128 + the signal that ended it. Under the sanitizers the run keeps no leak check: the GL driver and
// the session bus keep allocations for the whole process and the driver is unloaded before the check,
// which leaves them unmatchable; the program's own leaks are the unit tests' to find.
int RunMontaro(const std::filesystem::path& folder, const std::vector<std::string>& arguments, int seconds,
               const std::string& log = "montaro.out");
} // namespace TestSupport
