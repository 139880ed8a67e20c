#pragma once

#include <optional>

namespace Hollowpine::Core::Common
{
class CommandLine;
}

// A race of the race table in the game's window, until the menus lead there:
//   montaro --race ID [--autopilot] [--width W --height H] [--quality Q] [--screenshot FILE --at S]
// With --screenshot it writes a PNG of the frame S seconds after the race scene is ready, and exits.
class WindowedRaceRunner
{
public:
    static void Declare(Hollowpine::Core::Common::CommandLine& commandLine);
    // With --race and without --headless: plays the race and returns the exit code (0 done, 1 failed,
    // 2 bad options). Otherwise none.
    static std::optional<int> RunIfAsked(const Hollowpine::Core::Common::CommandLine& commandLine);
};
