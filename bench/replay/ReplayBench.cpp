// The replay viewer headless on eight runs of a three-minute race: a playing frame, and a frame that
// scrubs the time bar to a new place, with the heap allocations per frame as a counter.
#include "bench/support/CountingAllocator.h"
#include "content/scenes/ReplayScene.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/replay/ReplayPresenter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "runtime/ui/Slider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Runtime;

namespace
{
// Eight runs of 180 s round a circle, sampled every quarter second (720 frames each).
std::vector<std::filesystem::path> WriteRuns()
{
    const auto folder = std::filesystem::temp_directory_path() / ("bench-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Paths::SetPersistentDataPath(folder);
    std::vector<std::filesystem::path> paths;
    for (int run = 0; run < 8; ++run)
    {
        GhostRecordFileData record;
        record.RacerName = "Driver " + std::to_string(run);
        record.CarId = 1;
        record.RaceTime = 180.0f;
        for (int i = 0; i <= 720; ++i)
        {
            const float t = 0.25f * static_cast<float>(i);
            const float angle = t * (0.05f + 0.002f * static_cast<float>(run));
            record.Frames.push_back({t,
                                     {80.0f * std::cos(angle), 0.4f, 80.0f * std::sin(angle)},
                                     {0.0f, std::fmod(t * 3.0f, 360.0f), 0.0f}});
        }
        paths.push_back(folder / ("run" + std::to_string(run) + ".ghost"));
        (void)Files::WriteAtomic(paths.back(), GhostRecordFileData::GetFormatedData(record));
    }
    return paths;
}

std::unique_ptr<Engine> StartViewer(ReplayPresenter*& presenter)
{
    static const std::vector<std::filesystem::path> runs = WriteRuns();
    Log::SetConsoleEnabled(false);
    auto engine = std::make_unique<Engine>(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
    RegisterReplayScene();
    presenter = nullptr;
    if (!PrepareReplayFiles(runs) || !SceneManager::LoadScene(ReplaySceneName))
        return engine;
    for (int frame = 0; frame < 300; ++frame)
    {
        engine->Step();
        presenter = SceneManager::FindObjectOfType<ReplayPresenter>();
        if (presenter && presenter->Ready())
            break;
    }
    // The track scene still allocates over its first seconds (without it the viewer allocates nothing
    // from its first frames); measure after that.
    engine->RunFrames(600);
    return engine;
}

// Arg 0: playing at 1x; arg 1: the time bar moved to a new place every frame, as while dragging it.
void BM_ReplayFrame(benchmark::State& state)
{
    ReplayPresenter* presenter = nullptr;
    std::unique_ptr<Engine> engine = StartViewer(presenter);
    UI::Slider* bar = nullptr;
    for (UI::Slider* slider : SceneManager::FindObjectsOfType<UI::Slider>())
        if (slider->GetGameObject().Name() == "ReplayTimeBar")
            bar = slider;
    if (!presenter || !presenter->Ready() || presenter->Timeline()->RunCount() != 8 || !bar)
    {
        state.SkipWithError("the viewer did not open on eight runs");
        return;
    }
    const bool scrub = state.range(0) == 1;
    const size_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state)
    {
        if (scrub)
            bar->SetValue(std::fmod(static_cast<float>(frames) * 0.377f, 1.0f));
        else if (!presenter->Timeline()->Playing())
            presenter->Timeline()->Play();
        engine->Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(frames));
    state.SetLabel(scrub ? "scrubbing, 8 runs" : "playing, 8 runs");
}
BENCHMARK(BM_ReplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
