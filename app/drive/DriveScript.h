#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Montaro::Drive
{

// One command of a drive script: the verb and its arguments, with the line it came from.
struct DriveCommand
{
    enum class Verb
    {
        Wait,
        Until,
        Expect,
        Tap,
        Key,
        Hold,
        Type,
        Scroll,
        Texts,
        Shot,
        Quit,
    };

    Verb Kind = Verb::Quit;
    int Line = 0;
    // Target text, control name, key name, file name or the text to type.
    std::string Text;
    // Seconds (wait, until, hold) or wheel notches (scroll).
    double Number = 0.0;
};

struct DriveScript
{
    std::vector<DriveCommand> Commands;

    // One command a line; `#` starts a comment outside quotes; an argument with spaces goes in double
    // quotes (`\"` and `\\` inside). On the first bad line, the error is "line N: what is wrong".
    static std::optional<DriveScript> Parse(std::string_view text, std::string& error);
};

// Splits a line into words; quoted words keep their spaces. False on an unclosed quote.
bool SplitDriveLine(std::string_view line, std::vector<std::string>& words);

} // namespace Montaro::Drive
