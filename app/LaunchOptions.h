#pragma once

#include "runtime/platform/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Core::Common
{
class CommandLine;
}

// The program's own options, for a start through the boot scene when no race is asked:
//   montaro [--headless] [--frames N] [--data-dir DIR] [--url URL | URL] [--scene NAME] [--replay FILE]
//   [--drive FILE]
struct LaunchOptions
{
    bool Headless = false;
    int64_t MaxFrames = 0; // 0 runs until quit
    std::optional<std::string> DataDir;
    // The deep link the game was started with: --url, else the first positional argument.
    std::string LaunchURL;
    // The scene to start at instead of the boot scene (a tool scene such as "UiGallery").
    std::optional<std::string> Scene;
    // A script of player actions that plays the run (see app/drive).
    std::optional<std::string> DriveScript;
    // --replay FILE[:FILE...]: the replay viewer on ghost record files, as the first scene.
    std::optional<std::string> ReplayFile;
    // --quality 0-3, the player's graphics setting to store; none when not given.
    std::optional<int> Quality;

    // The files of --replay, split at ':' as in a search path.
    static std::vector<std::string> ReplayPaths(const std::string& value);

    static void Declare(Hollowpine::Core::Common::CommandLine& commandLine);
    // Fails with the message to print for a value it cannot take, or for an option of a windowed
    // race given with --headless.
    static Runtime::Result<LaunchOptions> Read(const Hollowpine::Core::Common::CommandLine& commandLine);
};
