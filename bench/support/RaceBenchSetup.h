#pragma once

#include "content/scenes/RaceScene.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Paths.h"

#include <filesystem>
#include <string>
#include <unistd.h>

// Once per race benchmark program: preferences and logs go to a folder of their own, the console
// stays quiet and the race scenes are registered. Header only: it needs the content room, which only
// the race benchmarks link.
inline void PrepareRaceBench(const std::string& name)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Runtime::Paths::SetPersistentDataPath(folder);
    Runtime::Log::SetConsoleEnabled(false);
    RegisterRaceScenes();
}
