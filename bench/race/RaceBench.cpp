#include "app/HeadlessRaceRunner.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/RaceBenchSetup.h"
#include "content/scenes/RaceScene.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
void Prepare()
{
    PrepareRaceBench("montaro-bench-race");
}

// A whole race of the table, autopilot driving: how many times faster than real time.
void BM_HeadlessRace(benchmark::State& state)
{
    Prepare();
    HeadlessRaceRunner::Options options;
    options.RaceId = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0, raceTime = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        Runtime::Result<HeadlessRaceReport> report = HeadlessRaceRunner::Run(options);
        if (!report || !report->Finished)
        {
            state.SkipWithError(report ? "race not finished" : report.Error().c_str());
            return;
        }
        simulated += report->SimulatedSeconds;
        wall += report->WallClockSeconds;
        raceTime += report->RaceTime;
        frames += report->Frames;
    }
    state.counters["TimesRealTime"] = simulated / wall;
    state.counters["RaceTime"] = raceTime / static_cast<double>(state.iterations());
    state.counters["Frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
// Race 7 is not released, so the game never offers it.
BENCHMARK(BM_HeadlessRace)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

// The one-off start-up of a race, from Start() to the first frame of the countdown: engine, race
// selection, the race scene and its track, the cars and the driver.
void BM_HeadlessRaceStart(benchmark::State& state)
{
    Prepare();
    HeadlessRaceRunner::Options options;
    options.RaceId = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        auto race = std::make_unique<HeadlessRaceRunner>(options);
        if (Runtime::Result<void> started = race->Start(); !started)
        {
            state.SkipWithError(started.Error().c_str());
            return;
        }
        // The scene goes with the runner; its teardown is not start-up.
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessRaceStart)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of a running race (input, fixed steps with physics, game logic, the autopilot), and the
// heap allocations it makes once the race runs. range(1) = 1 also runs the components that only
// change the picture, as a windowed race does (all but the drawing itself).
void BM_RaceFrame(benchmark::State& state)
{
    Prepare();
    HeadlessRaceRunner::Options options;
    options.RaceId = static_cast<int>(state.range(0));
    options.UpdateVisuals = state.range(1) != 0;
    options.Laps = 50; // never finishes inside the measurement
    HeadlessRaceRunner race(options);
    if (Runtime::Result<void> started = race.Start(); !started)
    {
        state.SkipWithError(started.Error().c_str());
        return;
    }
    // Through the countdown and up to speed: the first lap's crossings log once, then all is warm.
    for (int frame = 0; frame < 60 * 40 && race.Step(); ++frame)
    {
    }
    const size_t before = AllocationCount();
    for (auto _ : state)
    {
        if (!race.Step())
        {
            state.SkipWithError("the race stopped");
            return;
        }
    }
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaceFrame)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}})
    ->ArgNames({"race", "visuals"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
} // namespace

BENCHMARK_MAIN();
