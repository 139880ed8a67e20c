#pragma once

#include "runtime/platform/Result.h"

#include <string>

namespace Runtime
{
class Engine;
}

namespace Montaro::Drive
{

// The script given with --drive for this run of the program. Every engine the run makes (the boot
// scene's, a race runner's) gets a system that plays the one script on, so a script outlives an engine.
class DriveSession
{
public:
    // Reads and parses the script; fails with "drive: line N: ..." or the reason it cannot be read.
    static Runtime::Result<void> Load(const std::string& path);
    static bool Active();
    // Adds the driver to the engine (before its input system, so this frame's input carries it).
    static void AddTo(Runtime::Engine& engine);
    // 1 once a command failed (its line was printed), else 0.
    static int ExitCode();
    // Forgets the script (tests).
    static void Reset();
};

} // namespace Montaro::Drive
