#pragma once

#include "game/startup/HeadlessRaceReport.h"
#include "runtime/platform/Result.h"

#include <cstdint>
#include <filesystem>

// One race of the race table driven without a person: builds the race scene the way the game does
// (built-in design tables, an off-line profile, the global tournament), runs the countdown, drives
// with the autopilot or a recorded input file, and reports when the race finishes. The track and
// race scenes must be registered (content does that).
class HeadlessRace
{
public:
    enum class DriverKind
    {
        Autopilot,
        InputFile,
        Nobody,
    };

    struct Options
    {
        int RaceId = 1;
        int Laps = 0; // 0 keeps the race's own lap count
        DriverKind Driver = DriverKind::Autopilot;
        std::filesystem::path InputFile;
        uint64_t Seed = 1;
        double FrameTime = 1.0 / 60.0;
        // Simulated time after which an unfinished race gives up; 0 sizes it from the laps.
        double TimeLimit = 0.0;
    };

    static constexpr const char* RaceSceneName = "Race";

    // What the start-up loader and the menus leave in the application registry before a race: the
    // design database from the built-in tables, an off-line profile, the first car, the race (with
    // the lap count of the options) and the global tournament. Needs a running engine.
    static Runtime::Result<void> SelectRace(const Options& options);

    // Fails on set-up errors (unknown race, unreadable input file, scene that never completes); an
    // unfinished race is a report with Finished false.
    static Runtime::Result<HeadlessRaceReport> Run(const Options& options);
};
