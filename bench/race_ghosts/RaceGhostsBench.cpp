#include "app/HeadlessRaceRunner.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/RaceBenchSetup.h"
#include "content/scenes/RaceScene.h"
#include "game/ghosts/GhostManager.h"
#include "game/ghosts/RaceGhostManagerController.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/UserProfile.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
void Prepare()
{
    PrepareRaceBench("montaro-bench-ghosts");
}

// A downloaded run of three minutes (720 frames every 0.25 s) on a loop, as the server sends it.
std::shared_ptr<Montaro::Models::Application::RecordedTrack> Download(int ghost)
{
    GhostRecordFileData data;
    data.RacerName = "Ghost" + std::to_string(ghost);
    data.CarId = 1;
    for (int i = 0; i < 720; ++i)
    {
        const float angle = 0.01f * static_cast<float>(i) + 0.3f * static_cast<float>(ghost);
        data.Frames.push_back({0.25f * static_cast<float>(i),
                               {120.0f * std::cos(angle), 0.5f, 120.0f * std::sin(angle)},
                               {0.0f, std::fmod(angle * 57.29578f + 360.0f, 360.0f), 0.0f}});
    }
    auto track = std::make_shared<Montaro::Models::Application::RecordedTrack>();
    track->User->Id = 1000u + static_cast<uint64_t>(ghost);
    track->User->SetUsername(data.RacerName);
    track->RaceTime = 170000 + ghost * 1000;
    track->GhostData = GhostRecordFileData::GetFormatedData(data);
    return track;
}

// One frame of a running race (input, physics, game logic, autopilot) with range(0) ghost cars
// replaying beside the player, and the heap allocations per frame once the race runs; the picture's
// own components (the ghosts' look among them) run as in a windowed race.
void BM_RaceFrameWithGhosts(benchmark::State& state)
{
    Prepare();
    HeadlessRaceRunner::Options options;
    options.RaceId = 1;
    options.UpdateVisuals = true;
    options.Laps = 50; // never finishes inside the measurement
    HeadlessRaceRunner race(options);
    if (Runtime::Result<void> started = race.Start(); !started)
    {
        state.SkipWithError(started.Error().c_str());
        return;
    }
    // An off-line race has no ghosts: hand the ghosts step the downloads a server would have sent.
    auto* entry = Runtime::SceneManager::FindObjectOfType<GhostsBuilderEntry>();
    if (!entry || !entry->Controller() || race.IsRaceStarted())
    {
        state.SkipWithError("no ghosts step, or the race started before the ghosts were given");
        return;
    }
    RaceGhostManagerController::RecordedTracks downloads;
    for (int ghost = 0; ghost < state.range(0); ++ghost)
        downloads.push_back(Download(ghost));
    entry->Controller()->Initialize(downloads);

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
    state.counters["GhostCars"] = static_cast<double>(
        entry->Controller()->GhostManager ? entry->Controller()->GhostManager->Ghosts().size() : 0);
}
BENCHMARK(BM_RaceFrameWithGhosts)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond)->Iterations(6000);
} // namespace

BENCHMARK_MAIN();
