/*
 * Turns the text of a drive script into a list of commands, one line at a time. Each line is split
 * into words, the first word is looked up in a table of verbs, and that table's argument counts
 * and number flag decide how the rest is checked and stored. Parsing stops at the first bad line
 * and returns no script, so a caller never gets a half-read one. Blank and comment lines give no
 * command but are still counted, which keeps the line numbers in commands and errors true to the
 * text.
 */
#include "app/drive/DriveScript.h"

#include <charconv>
#include <cmath>

namespace Montaro::Drive
{

namespace
{

using Verb = DriveCommand::Verb;

// How many arguments a verb takes: [min, max]; the number, if any, is the last one.
struct VerbRule
{
    std::string_view Name;
    Verb Kind;
    int MinArgs;
    int MaxArgs;
    // Tells that the argument at position MaxArgs is a number. A line with fewer arguments has
    // none.
    bool TrailingNumber;
};

constexpr VerbRule VERBS[] = {
    {"wait", Verb::Wait, 1, 1, true},      {"until", Verb::Until, 1, 2, true},
    {"expect", Verb::Expect, 1, 1, false}, {"tap", Verb::Tap, 1, 1, false},
    {"key", Verb::Key, 1, 1, false},       {"hold", Verb::Hold, 2, 2, true},
    {"type", Verb::Type, 1, 1, false},     {"scroll", Verb::Scroll, 2, 2, true},
    {"texts", Verb::Texts, 1, 1, false},   {"shot", Verb::Shot, 1, 1, false},
    {"quit", Verb::Quit, 0, 0, false},
};

// The default time `until` waits for its text.
constexpr double UNTIL_DEFAULT_SECONDS = 10.0;

// Takes the word only if all of it is a finite number: "2.5" passes, "2.5s" stops short of the
// end, and "inf" is read but refused by isfinite.
std::optional<double> ParseNumber(const std::string& text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool SplitDriveLine(std::string_view line, std::vector<std::string>& words)
{
    words.clear();
    size_t i = 0;
    while (i < line.size())
    {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        // This test sees only the first character of a word, so `tap a#b` keeps "a#b" while `tap a
        // #b` drops "#b".
        if (c == '#')
            break;
        std::string word;
        if (c == '"')
        {
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                const char q = line[i++];
                if (q == '"')
                {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays in the word as typed.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    word += line[i++];
                else
                    word += q;
            }
            if (!closed)
                return false;
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // Empty quotes also arrive here and push an empty word, so they count as an argument.
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<DriveScript> DriveScript::Parse(std::string_view text, std::string& error)
{
    DriveScript script;
    std::vector<std::string> words;
    int lineNumber = 0;
    size_t start = 0;
    // With `<=`, the empty piece after a final newline still gets its turn and is skipped for
    // having no words; start then becomes text.size() + 1 and the loop ends.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto fail = [&](const std::string& what)
        {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (!SplitDriveLine(line, words))
            return fail("unclosed quote");
        if (words.empty())
            continue;
        const VerbRule* rule = nullptr;
        for (const VerbRule& candidate : VERBS)
        {
            if (candidate.Name == words[0])
                rule = &candidate;
        }
        if (!rule)
            return fail("unknown command '" + words[0] + "'");
        const int args = static_cast<int>(words.size()) - 1;
        if (args < rule->MinArgs || args > rule->MaxArgs)
        {
            const std::string wanted =
                rule->MinArgs == rule->MaxArgs
                    ? std::to_string(rule->MinArgs)
                    : std::to_string(rule->MinArgs) + " or " + std::to_string(rule->MaxArgs);
            return fail(words[0] + " takes " + wanted + " argument" + (rule->MaxArgs == 1 ? "" : "s"));
        }
        DriveCommand command;
        command.Kind = rule->Kind;
        command.Line = lineNumber;
        if (rule->Kind == Verb::Wait)
        {
            // wait has only its number.
        }
        else if (args >= 1)
            command.Text = words[1];
        if (rule->Kind == Verb::Until)
            command.Number = UNTIL_DEFAULT_SECONDS;
        // Only a full argument list carries a number: `until Ready 5` has 2 of 2 arguments and
        // waits 5 seconds, `until Ready` has 1 and keeps the default set above.
        const bool hasNumber = rule->TrailingNumber && args == rule->MaxArgs;
        if (hasNumber)
        {
            std::optional<double> number = ParseNumber(words.back());
            // Scroll may go either way, so only it accepts a negative number; for the other verbs
            // the number is a duration.
            if (!number || (*number < 0.0 && rule->Kind != Verb::Scroll))
                return fail("'" + words.back() + "' is not a " +
                            (rule->Kind == Verb::Scroll ? "number of notches" : "number of seconds"));
            command.Number = *number;
        }
        // Catches arguments given as empty quotes. Wait is exempt because it never fills Text, and
        // quit because it takes no arguments.
        if (command.Text.empty() && rule->MinArgs > 0 && rule->Kind != Verb::Wait)
            return fail(words[0] + " needs a non-empty argument");
        script.Commands.push_back(std::move(command));
        if (end == text.size())
            break;
    }
    return script;
}

} // namespace Montaro::Drive
