/*
 * Measures three costs: one pass of the update manager, one whole headless frame, and one
 * container lookup. The first two build a world of managed items and run it briefly before reading
 * the allocation counter, so first-time setup is left out of the averages they report.
 */
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/ManagedComponent.h"
#include "game/core/common/UpdateManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

namespace
{
using Hollowpine::Core::Common::ManagedComponent;
using Hollowpine::Core::Common::UpdateManager;

// Does almost nothing per call, so the timings show the cost of reaching the items rather than of
// work inside them.
class Counter : public ManagedComponent
{
public:
    void ManagedUpdate() override { ++Ticks; }
    void ManagedFixedUpdate() override { ++FixedTicks; }
    long long Ticks = 0;
    long long FixedTicks = 0;
};

struct World
{
    explicit World(int items)
    {
        Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Bench");
        manager = &scene.CreateGameObject("UpdateManager").AddComponent<UpdateManager>();
        for (int i = 0; i < items; ++i)
            scene.CreateGameObject("Item").AddComponent<Counter>();
    }
    // Members are initialised before the constructor body runs, so the engine already exists when
    // the body creates the scene.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    UpdateManager* manager = nullptr;
};

// One managed-update pass of the manager over its list.
void BM_UpdateManagerPass(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    // A first pass outside the timed loop takes any one-time work before the counter is read.
    world.manager->Update();
    const size_t before = AllocationCount();
    for (auto _ : state)
    {
        world.manager->Update();
        // Makes the compiler assume memory is read here, so the tick counts must really be written
        // on each pass.
        benchmark::ClobberMemory();
    }
    // The counter covers the whole program, hence the difference: 512 new allocations over 256
    // passes would show as 2.
    state.counters["allocs/pass"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
    // Lets the report give a rate per item: each pass counts as 256 items with the argument below.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateManagerPass)->Arg(256);

// A whole headless frame with 256 managed items (the manager's update and fixed steps inside it).
void BM_FrameWithManagedItems(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    world.engine.RunFrames(2);
    const size_t before = AllocationCount();
    for (auto _ : state)
        world.engine.Step();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithManagedItems)->Arg(256);

// One container lookup by type and ID, as injection does per member.
void BM_ContainerGet(benchmark::State& state)
{
    // The container is filled once, with entries that differ in type and ID, so only the lookup is
    // timed.
    IOCContainer ioc;
    ioc.Set<int>(3, "Minimap");
    ioc.Set<float>(1.0f);
    ioc.Set<double>(2.0, "Player");
    for (auto _ : state)
        benchmark::DoNotOptimize(ioc.Get<int>("Minimap"));
}
BENCHMARK(BM_ContainerGet);
} // namespace

BENCHMARK_MAIN();
