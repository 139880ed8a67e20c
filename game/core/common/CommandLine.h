#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Core::Common
{

// A small command-line reader: declared flags ("--headless") and options with one value
// ("--frames 600" or "--frames=600"), plus positional arguments. Unknown options and missing values
// are errors, so a mistyped option never passes silently. Each program declares its own set.
class CommandLine
{
public:
    CommandLine& Flag(std::string name, std::string help);
    CommandLine& Option(std::string name, std::string valueName, std::string help);

    // False, with Error() set, on an unknown option or an option without its value.
    bool Parse(int argc, const char* const* argv);

    bool Has(std::string_view name) const;
    // The last value given for the option, if any.
    std::optional<std::string> Value(std::string_view name) const;
    const std::vector<std::string>& Positionals() const { return _positionals; }
    const std::string& Error() const { return _error; }

    // One line per declared option.
    std::string Usage(std::string_view program) const;

private:
    struct Declared
    {
        std::string Name;
        std::string ValueName; // empty for a flag
        std::string Help;
    };
    const Declared* Find(std::string_view name) const;

    std::vector<Declared> _declared;
    std::map<std::string, std::vector<std::string>, std::less<>> _given;
    std::vector<std::string> _positionals;
    std::string _error;
};

} // namespace Hollowpine::Core::Common
