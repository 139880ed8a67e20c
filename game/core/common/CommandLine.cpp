/*
 * Matches arguments against a declared list and stores what was given under the declared names.
 * Flag and Option must therefore be called before Parse, while Has and Value read the result
 * afterwards. Each Parse starts from empty results but keeps the declarations.
 */
#include "game/core/common/CommandLine.h"

namespace Hollowpine::Core::Common
{

CommandLine& CommandLine::Flag(std::string name, std::string help)
{
    _declared.push_back(Declared{std::move(name), {}, std::move(help)});
    // Returning the object lets declarations be chained.
    return *this;
}

CommandLine& CommandLine::Option(std::string name, std::string valueName, std::string help)
{
    _declared.push_back(Declared{std::move(name), std::move(valueName), std::move(help)});
    return *this;
}

// Linear search, where the first declaration of a name wins. The pointer refers into _declared, so
// a later Flag or Option call may invalidate it.
const CommandLine::Declared* CommandLine::Find(std::string_view name) const
{
    for (const Declared& declared : _declared)
    {
        if (declared.Name == name)
            return &declared;
    }
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv)
{
    _given.clear();
    _positionals.clear();
    _error.clear();
    bool onlyPositionals = false;
    // Starts at 1 because argv[0] is by convention the program name.
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // A single dash does not make an option: "-x" is kept as a positional.
        if (onlyPositionals || arg.size() < 3 || arg.substr(0, 2) != "--")
        {
            _positionals.emplace_back(arg);
            continue;
        }
        if (arg == "--")
        {
            onlyPositionals = true;
            continue;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--frames=600" gives "frames" and "600", and "--a=b=c"
        // gives "a" and "b=c".
        if (const size_t equals = name.find('='); equals != std::string_view::npos)
        {
            inlineValue = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
        }
        const Declared* declared = Find(name);
        if (!declared)
        {
            _error = "unknown option --" + std::string(name);
            return false;
        }
        // Creates the entry at once, so a parse that fails below can leave a name with no values;
        // Value checks for that.
        std::vector<std::string>& values = _given[declared->Name];
        if (declared->ValueName.empty())
        {
            if (inlineValue)
            {
                _error = "option --" + declared->Name + " takes no value";
                return false;
            }
            // A flag stores an empty string per occurrence, so Value on a given flag returns an
            // empty string, not nullopt.
            values.emplace_back();
            continue;
        }
        // An inline value counts even when empty, as in "--frames=". Otherwise the next argument
        // is consumed whatever it looks like: "--frames --headless" stores "--headless" as the
        // value.
        if (inlineValue)
            values.push_back(*inlineValue);
        else if (i + 1 < argc)
            values.emplace_back(argv[++i]);
        else
        {
            _error = "option --" + declared->Name + " needs " + declared->ValueName;
            return false;
        }
    }
    return true;
}

bool CommandLine::Has(std::string_view name) const
{
    return _given.find(name) != _given.end();
}

std::optional<std::string> CommandLine::Value(std::string_view name) const
{
    auto it = _given.find(name);
    if (it == _given.end() || it->second.empty())
        return std::nullopt;
    return it->second.back();
}

std::string CommandLine::Usage(std::string_view program) const
{
    std::string text = "usage: " + std::string(program) + " [options] [launch URL]\n";
    for (const Declared& declared : _declared)
    {
        std::string left =
            "  --" + declared.Name + (declared.ValueName.empty() ? "" : " " + declared.ValueName);
        // Pads short entries so the help texts line up: "  --headless" has 12 characters and gets
        // 12 blanks. Longer entries are not cut; their help just starts further right.
        if (left.size() < 24)
            left.resize(24, ' ');
        text += left + " " + declared.Help + "\n";
    }
    return text;
}

} // namespace Hollowpine::Core::Common
