#include "game/ghosts/PersonalBestStore.h"
#include "runtime/core/Log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace
{
// A three-minute run, 720 samples 0.25 s apart round an oval.
GhostRecordFileData ThreeMinuteRun(float raceTime)
{
    GhostRecordFileData data;
    data.RacerName = "Personal Best";
    data.RaceTime = raceTime;
    for (int i = 0; i < 720; ++i)
    {
        const float t = 0.25f * static_cast<float>(i);
        const float a = 6.2831853f * t / 60.0f;
        data.Frames.push_back({t,
                               {180.0f * std::cos(a), 4.0f + 3.0f * std::sin(2.0f * a), 95.0f * std::sin(a)},
                               {0.0f, std::fmod(90.0f - a * 57.29578f + 1440.0f, 360.0f), 0.0f}});
    }
    return data;
}

// What the game does after a finish that beats the best: read the stored best, compare, encode the
// new run and replace the file atomically (temporary file, flush to disk, rename). Budget 2 ms.
void BM_SaveBetterPersonalBest(benchmark::State& state)
{
    Runtime::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("montaro-pb-bench-" + std::to_string(getpid()));
    const PersonalBestStore store(folder);
    const PersonalBestStore::Key key{1, 0, 0};
    GhostRecordFileData run = ThreeMinuteRun(180.0f);
    (void)store.Offer(key, run);
    for (auto _ : state)
    {
        run.RaceTime -= 0.001f; // strictly better each time, so every offer writes
        Runtime::Result<bool> saved = store.Offer(key, run);
        if (!saved || !saved.Value())
            state.SkipWithError("the better run was not saved");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveBetterPersonalBest)->Unit(benchmark::kMillisecond);
} // namespace
