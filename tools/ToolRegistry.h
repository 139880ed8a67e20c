#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tools
{

// One command of montaro-tools: "montaro-tools <Group> <Name> args...". Run gets the arguments
// after the command name and returns the exit code.
struct ToolCommand
{
    std::string Group;
    std::string Name;
    std::string Usage; // argument synopsis, e.g. "[DIR]"
    std::string Summary;
    std::function<int(std::span<const std::string> args, std::ostream& out, std::ostream& err)> Run;
};

class ToolRegistry
{
public:
    static ToolRegistry& Instance();

    void Add(ToolCommand command);
    const ToolCommand* Find(std::string_view group, std::string_view name) const;
    const std::vector<ToolCommand>& Commands() const { return _commands; }

    // argv[0] is the program; returns the exit code (2 for usage errors).
    int Dispatch(int argc, const char* const* argv, std::ostream& out, std::ostream& err) const;
    void PrintUsage(std::ostream& err) const;

private:
    std::vector<ToolCommand> _commands;
};

// Declare one at namespace scope in a command's own file to add the command:
//   static Tools::ToolRegistrar registrar({"tables", "check", "[DIR]", "...", &RunCheck});
struct ToolRegistrar
{
    explicit ToolRegistrar(ToolCommand command) { ToolRegistry::Instance().Add(std::move(command)); }
};

} // namespace Tools
