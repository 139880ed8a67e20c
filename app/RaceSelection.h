#pragma once

#include "app/RaceOptions.h"
#include "runtime/platform/Result.h"

#include <optional>
#include <string>

// Picks the race a runner drives, leaving the application registry as the start-up loader and the
// menus would before a race.
class RaceSelection
{
public:
    // The design database from the built-in tables, an off-line profile, the garage's car, the race
    // (with the lap count of the options) and the global tournament. Needs a running engine.
    static Runtime::Result<void> Select(const RaceOptions& options);
    // "--race random": the ID of a race picked at random among the released races of the table.
    static Runtime::Result<int> RandomRaceId();
    // A race ID as given on the command line: a number, or "random"; nothing for anything else.
    static std::optional<int> ParseRaceId(const std::string& text);
    // ParseRaceId for the program's --race option: says which race "random" picked, or why the
    // text is no race ID.
    static std::optional<int> FromOption(const std::string& text);
};
