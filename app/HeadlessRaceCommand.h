#pragma once

#include <optional>

namespace Hollowpine::Core::Common
{
class CommandLine;
}

// The game's command-line face of HeadlessRaceRunner:
//   montaro --headless --race ID [--laps N] [--autopilot | --input FILE] [--seed S] [--report FILE]
class HeadlessRaceCommand
{
public:
    static void Declare(Hollowpine::Core::Common::CommandLine& commandLine);
    // With --race: runs the race and returns the exit code (0 finished, 1 not finished or failed,
    // 2 bad options). Without: none, and the game starts as usual.
    static std::optional<int> RunIfAsked(const Hollowpine::Core::Common::CommandLine& commandLine);
};
