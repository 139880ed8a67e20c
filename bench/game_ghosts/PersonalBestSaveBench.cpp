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

struct Store
{
    Store()
    {
        Runtime::Log::SetConsoleEnabled(false);
        (void)store.Offer(key, run);
    }
    ~Store() { std::filesystem::remove_all(folder); }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("montaro-pb-bench-" + std::to_string(getpid()));
    const PersonalBestStore store{folder};
    const PersonalBestStore::Key key{1, 0, 0};
    GhostRecordFileData run = ThreeMinuteRun(180.0f);
};

// What the main thread does when a finished run beats the best: read and decode the stored best,
// compare, encode the new run. The file is then written on a worker thread. Budget 2 ms.
void BM_SaveBetterPersonalBestMainThread(benchmark::State& state)
{
    Store s;
    for (auto _ : state)
    {
        s.run.RaceTime -= 0.001f; // strictly better each time
        if (!s.store.IsImprovement(s.key, s.run))
            state.SkipWithError("the better run was not taken");
        auto bytes = GhostRecordFileData::GetFormatedData(s.run);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SaveBetterPersonalBestMainThread)->Unit(benchmark::kMillisecond);

// The whole save in one thread, the worker's atomic write included (temporary file, flush to disk,
// rename, folder flush): the disk's flush dominates the wall time.
void BM_SaveBetterPersonalBestWithWrite(benchmark::State& state)
{
    Store s;
    for (auto _ : state)
    {
        s.run.RaceTime -= 0.001f;
        Runtime::Result<bool> saved = s.store.Offer(s.key, s.run);
        if (!saved || !saved.Value())
            state.SkipWithError("the better run was not saved");
    }
}
BENCHMARK(BM_SaveBetterPersonalBestWithWrite)->Unit(benchmark::kMillisecond);
} // namespace
