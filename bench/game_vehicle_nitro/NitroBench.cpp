#include "game/vehicle/points/PlayerActivityControllers.h"
#include "game/vehicle/points/TurnApexActivity.h"
#include "tests/game/vehicle/nitro/NitroTestCar.h"

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

namespace
{
// A racing car with nitro, driving points and the player's activities: per frame the regeneration,
// the drift detection and whatever boost, pouring and combo timers run.
struct RacingCar : NitroTestCar
{
    RacingCar()
    {
        Params params;
        params.Regeneration = 2.0f;
        params.PerDrivingPoint = 0.1f;
        Build(params, [](NitroTestCar& car)
              { car.points->ActivityControllers = CreatePlayerActivityControllers(50); });
        race->Start();
        Frames(2);
    }
};

void Report(benchmark::State& state, size_t allocations)
{
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One whole engine frame of the car while nothing happens: regeneration and drift detection.
void BM_QuietFrame(benchmark::State& state)
{
    RacingCar car;
    const size_t before = AllocationCount();
    for (auto _ : state)
        car.Frames(1);
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_QuietFrame);

// A frame while a boost burns, three bottles pour and a combo runs (started once, outside the timing).
void BM_BusyFrame(benchmark::State& state)
{
    RacingCar car;
    car.nitro->Fuel().SetValue(100.0f);
    car.nitro->SetNitroDuration(1e6f);
    car.nitro->StartNitro();
    for (int i = 0; i < 3; ++i)
        car.nitro->ClaimNitro();
    car.points->SetComboDuration(1e6f);
    car.points->StartActivity(DrivingPointsActivity::Jump, 10.0f);
    car.Frames(1);
    const size_t before = AllocationCount();
    for (auto _ : state)
        car.Frames(1);
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_BusyFrame);

// What one bottle costs when it is picked up: the pouring routine and the decay restart.
void BM_ClaimNitro(benchmark::State& state)
{
    RacingCar car;
    size_t allocations = 0;
    for (auto _ : state)
    {
        const size_t before = AllocationCount();
        car.nitro->ClaimNitro();
        car.nitro->ResetNitroMultiplier();
        allocations += AllocationCount() - before;
        state.PauseTiming();
        car.Frames(70); // let the pouring end so routines do not pile up
        state.ResumeTiming();
    }
    Report(state, allocations);
}
BENCHMARK(BM_ClaimNitro)->Iterations(200);

// One scored activity: combo bookkeeping, four events, the fuel routine and the combo timer restart.
void BM_Activity(benchmark::State& state)
{
    RacingCar car;
    auto apex = car.points->GetActivityController<TurnApexActivity>();
    size_t allocations = 0;
    for (auto _ : state)
    {
        const size_t before = AllocationCount();
        apex->TurnApexReached();
        allocations += AllocationCount() - before;
        state.PauseTiming();
        car.Frames(70);
        state.ResumeTiming();
    }
    Report(state, allocations);
}
BENCHMARK(BM_Activity)->Iterations(200);
} // namespace

BENCHMARK_MAIN();
