#pragma once

#include "app/HeadlessRaceReport.h"
#include "game/race/CheckPointsManager.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/platform/Result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Runtime
{
class Engine;
} // namespace Runtime
class Race;
class RaceOnline;
class HeadlessRaceFeatures;

// One race of the race table driven without a person: builds the race scene the way the game does
// (built-in design tables, an off-line profile, the global tournament), runs the countdown, drives
// with the autopilot or a recorded input file, and reports when the race finishes. The track and
// race scenes must be registered (content does that).
class HeadlessRaceRunner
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
        // A server to sign in to, race the ghosts of and upload the run to; empty races off-line.
        std::string Server;
        // The autopilot's top speed as a fraction of its own (runs of different times for tests).
        float Pace = 1.0f;
        // Whether the components that only change the picture (shadows, flares, particles, the
        // camera) run; nothing is drawn headless, so by default they rest.
        bool UpdateVisuals = false;
    };

    // What the start-up loader and the menus leave in the application registry before a race: the
    // design database from the built-in tables, an off-line profile, the first car, the race (with
    // the lap count of the options) and the global tournament. Needs a running engine.
    static Runtime::Result<void> SelectRace(const Options& options);
    // "--race random": the ID of a race picked at random among the released races of the table.
    static Runtime::Result<int> RandomRaceId();
    // A race ID as given on the command line: a number, or "random"; nothing for anything else.
    static std::optional<int> ParseRaceId(const std::string& text);
    // ParseRaceId for the program's --race option: says which race "random" picked, or why the
    // text is no race ID.
    static std::optional<int> RaceOption(const std::string& text);

    // Start, Step until false, then Report: what Run does, in pieces a benchmark can time.
    explicit HeadlessRaceRunner(Options options);
    ~HeadlessRaceRunner();
    HeadlessRaceRunner(const HeadlessRaceRunner&) = delete;
    HeadlessRaceRunner& operator=(const HeadlessRaceRunner&) = delete;

    // Builds the race scene and seats the driver. Fails on set-up errors (unknown race, unreadable
    // input file, scene that never completes).
    Runtime::Result<void> Start();
    // One frame; false once the race has finished, the time limit has passed or the car is gone.
    bool Step();
    bool IsRaceStarted() const { return _raceStarted; }
    HeadlessRaceReport Report() const;

    // The whole race; an unfinished race is a report with Finished false.
    static Runtime::Result<HeadlessRaceReport> Run(const Options& options);

private:
    class CrossingCounter;

    Options _options;
    std::chrono::steady_clock::time_point _wallStart;
    std::unique_ptr<Runtime::Engine> _engine;
    std::shared_ptr<Race> _race;
    Runtime::Ref<CheckPointsManager> _manager;
    Runtime::Ref<Runtime::Transform> _car;
    Runtime::Ref<Runtime::Rigidbody> _body;
    std::unique_ptr<CrossingCounter> _counter;
    std::unique_ptr<HeadlessRaceFeatures> _features;
    std::unique_ptr<RaceOnline> _online;
    Runtime::ScopedSubscription _startSubscription;
    HeadlessRaceReport _report;
    double _limit = 0.0;
    Runtime::Vector3 _last;
    float _lastSpeed = 0.0f;
    bool _raceStarted = false;
};
