/*
 * Keeps the list of montaro-tools commands and runs the one named by the first two arguments.
 * Commands are added through static registrar objects while the program starts; main then calls
 * Dispatch, which finds the command and hands over the remaining arguments.
 */
#include "tools/ToolRegistry.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace Tools
{

ToolRegistry& ToolRegistry::Instance()
{
    // Created on first use, so registrars in other source files can add commands whatever order
    // their static objects are built in.
    static ToolRegistry registry;
    return registry;
}

void ToolRegistry::Add(ToolCommand command)
{
    if (Find(command.Group, command.Name))
        throw std::logic_error("tool command registered twice: " + command.Group + " " + command.Name);
    _commands.push_back(std::move(command));
    // Sorting by group and name makes the usage text independent of the order of registration.
    std::stable_sort(_commands.begin(), _commands.end(),
                     [](const ToolCommand& a, const ToolCommand& b)
                     { return a.Group != b.Group ? a.Group < b.Group : a.Name < b.Name; });
}

const ToolCommand* ToolRegistry::Find(std::string_view group, std::string_view name) const
{
    for (const auto& c : _commands)
        if (c.Group == group && c.Name == name)
            return &c;
    return nullptr;
}

void ToolRegistry::PrintUsage(std::ostream& err) const
{
    err << "usage: montaro-tools <group> <command> [arguments]\n";
    for (const auto& c : _commands)
        err << "  " << c.Group << " " << c.Name << (c.Usage.empty() ? "" : " ") << c.Usage << "\n      "
            << c.Summary << "\n";
}

int ToolRegistry::Dispatch(int argc, const char* const* argv, std::ostream& out, std::ostream& err) const
{
    if (argc < 3)
    {
        PrintUsage(err);
        return 2;
    }
    const ToolCommand* command = Find(argv[1], argv[2]);
    if (!command)
    {
        err << "unknown command: " << argv[1] << " " << argv[2] << "\n";
        PrintUsage(err);
        return 2;
    }
    // With argc at 3 this list is empty.
    std::vector<std::string> args(argv + 3, argv + argc);
    return command->Run(args, out, err);
}

} // namespace Tools
