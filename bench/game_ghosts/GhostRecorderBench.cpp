/*
 * Compares heap allocations per frame with the ghost recorder idle and then recording, in one
 * headless engine with one moving car. Both phases run the same number of frames, so their
 * averages can be compared directly. The reported time covers setup and both phases together, so
 * the counters are the result to read.
 */
#include "game/ghosts/GhostRecorder.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

namespace
{
// Keeps the car moving and turning so that its position and rotation change from frame to frame; a
// step of 1/60 second moves it 0.5 along x.
class Driving : public Runtime::Component
{
public:
    void Update() override
    {
        auto& t = GetTransform();
        const float dt = Runtime::Time::DeltaTime();
        t.SetPosition(t.Position() + Runtime::Vector3{30.0f * dt, 0.0f, 5.0f * dt});
        t.SetEulerAngles({0.0f, 20.0f * Runtime::Time::Seconds(), 0.0f});
    }
};

// Three minutes of race at 60 frames per second, once without and once with the recorder running.
void BM_RecordingAddsNoAllocationsPerFrame(benchmark::State& state)
{
    Runtime::Log::SetConsoleEnabled(false);
    // 10800 frames, which is 180 seconds at 1/60 second each.
    constexpr int Frames = 3 * 60 * 60;
    double withoutPerFrame = 0.0;
    double withPerFrame = 0.0;
    size_t frames = 0;
    for (auto _ : state)
    {
        Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
        auto& scene = Runtime::SceneManager::CreateScene("Race");
        auto& car = scene.CreateGameObject("Car");
        car.AddComponent<Driving>();
        auto& recorder = scene.CreateGameObject("Ghosts").AddComponent<GhostRecorder>();
        // A few frames run first, so start-up allocations are not counted as idle ones.
        engine.RunFrames(10);

        uint64_t before = AllocationCount();
        engine.RunFrames(Frames);
        withoutPerFrame = static_cast<double>(AllocationCount() - before) / Frames;

        recorder.StartRecord(car, 0.1f); // reserves the frame list: the one allocation of a recording
        // Read again only after StartRecord, so what that call allocates is not charged to the
        // frames.
        before = AllocationCount();
        engine.RunFrames(Frames);
        withPerFrame = static_cast<double>(AllocationCount() - before) / Frames;
        frames = recorder.RecordedMovement().size();
        benchmark::DoNotOptimize(recorder.StopRecord());
    }
    // These hold the values of the last iteration, which is the only one because the count is
    // fixed at 1 below.
    state.counters["allocs_per_frame_idle"] = withoutPerFrame;
    state.counters["allocs_per_frame_recording"] = withPerFrame;
    state.counters["samples"] = static_cast<double>(frames);
}
BENCHMARK(BM_RecordingAddsNoAllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
