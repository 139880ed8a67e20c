#pragma once

#include <filesystem>
#include <string>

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
} // namespace TestSupport
