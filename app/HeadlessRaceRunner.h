#pragma once

#include "app/HeadlessRaceReport.h"
#include "app/RaceOptions.h"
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

    struct Options : RaceOptions
    {
        DriverKind Driver = DriverKind::Autopilot;
        std::filesystem::path InputFile;
        uint64_t Seed = 1;
        double FrameTime = 1.0 / 60.0;
        // Simulated time after which an unfinished race gives up; 0 sizes it from the laps.
        double TimeLimit = 0.0;
        // The autopilot's top speed as a fraction of its own (runs of different times for tests).
        float Pace = 1.0f;
        // Whether the components that only change the picture (shadows, flares, particles, the
        // camera) run; nothing is drawn headless, so by default they rest.
        bool UpdateVisuals = false;
        // When set, what the race sounded like is written there as a WAV file once it ends.
        std::filesystem::path AudioOut;
    };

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
    // The captured sound so far (Options::AudioOut set) as a 48 kHz stereo WAV file.
    Runtime::Result<void> WriteAudio(const std::filesystem::path& path) const;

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
