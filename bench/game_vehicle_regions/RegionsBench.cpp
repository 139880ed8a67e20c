/*
 * Measures the time and heap allocations of a car's collision and region handling in three
 * situations: an idle frame, a pass through a speed strip and a hit on a wall. Each benchmark
 * builds its own CarScene, which places the objects, wires the car's modules and keeps pointers to
 * the two detectors. The strip and wall cases call the detectors' handlers directly with prepared
 * colliders and a prepared hit, so no car has to drive there. Report turns the difference of two
 * allocation readings into an average per iteration. The region behaviour table is static, so a
 * scene fills it first and clears it at its end.
 */
#include "content/templates/PlayerCarTemplate.h"
#include "content/tuning/PlayerCarTuning.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "game/vehicle/regions/MultiplySpeedRegion.h"
#include "game/vehicle/regions/MultiplySpeedRegionBehaviour.h"
#include "game/vehicle/regions/RegionBehaviourFactory.h"
#include "game/vehicle/regions/RegionDetector.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

namespace
{
using Runtime::Vector3;

// The template car with its collision reactions and region module, on a box of ground, a wall and a
// two-collider speed strip beside it.
struct CarScene
{
    CarScene()
    {
        // Maps the region type to the behaviour type the factory is to use for it. It is set
        // before the strip and the car's modules exist, so it is in place for whatever they look
        // up.
        Regions::RegionBehaviourFactory::Data = Regions::RegionBehaviourFactory::Table{
            {typeid(Regions::MultiplySpeedRegion), typeid(Regions::MultiplySpeedRegionithDurationBehaviour)}};
        engine.AddSystem<Runtime::PhysicsSystem>();
        // A box 1 high centred at -0.5 has its top face at y = 0.
        scene.CreateGameObject("Ground")
            .AddComponent<Runtime::BoxCollider>(Vector3(200.0f, 1.0f, 200.0f))
            .SetCenter({0.0f, -0.5f, 0.0f});
        // The wall stands at x = 50 and the strip at x = -50 with the car at the origin, so the
        // car touches neither while it idles.
        Runtime::GameObject& wallObject = scene.CreateGameObject("Wall");
        wallObject.SetTag("Obstacle");
        wallObject.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
        wall = &wallObject.AddComponent<Runtime::BoxCollider>(Vector3(1.0f, 2.0f, 1.0f));
        Runtime::GameObject& stripObject = scene.CreateGameObject("Strip");
        stripObject.GetTransform().SetPosition({-50.0f, 0.0f, 0.0f});
        for (int i = 0; i < 2; ++i)
        {
            Runtime::GameObject& part = scene.CreateGameObject("Part");
            part.SetTag("Region");
            part.GetTransform().SetParent(&stripObject.GetTransform(), false);
            part.AddComponent<Runtime::BoxCollider>(Vector3(4.0f, 2.0f, 4.0f)).SetIsTrigger(true);
        }
        // Added after its two parts, so that InitializeColliders can find both of them;
        // BM_StripPass indexes colliders 0 and 1.
        strip = &stripObject.AddComponent<Regions::MultiplySpeedRegion>(1.0f);
        strip->InitializeColliders();

        Runtime::GameObject& car = PlayerCarTemplate(scene, {0.0f, PlayerCarTuning::RestHeight, 0.0f});
        auto* modules = car.GetComponent<ModulesController>();
        modules->FindModules();
        auto container = std::make_shared<IOCContainer>();
        container->Set(std::make_shared<Race>());
        modules->Initialize(container);
        // Both detectors sit on the object that carries the car's collider, not on the car's root,
        // and are reached through the collision module. That module must have been found and
        // initialised by then.
        auto* collisions = modules->GetModule<CarCollisionModule>();
        detector = collisions->ColliderTransform()->GetGameObject().GetComponent<CollisionDetector>();
        regions = collisions->ColliderTransform()->GetGameObject().GetComponent<Regions::RegionDetector>();
        // A hand-made hit: the wall is named as the other collider, but the contact point lies
        // close to the car at the origin, as the two never really meet. contactCount must match
        // the contacts filled in, here just contacts[0].
        hit.collider = wall;
        hit.impulse = Vector3(8000.0f, 0.0f, 0.0f);
        hit.contactCount = 1;
        hit.contacts[0].point = Vector3(0.9f, 0.3f, 0.0f);
        // Lets the first frames' start-up work pass before a benchmark takes its first allocation
        // reading.
        engine.RunFrames(5);
    }
    // The table outlives the scene unless it is cleared. This body runs before the members are
    // destroyed, so the engine still exists.
    ~CarScene() { Regions::RegionBehaviourFactory::Data.reset(); }

    // Declared before the scene so that it is constructed first; the constructor body needs both.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("RegionsBench");
    Runtime::Collider* wall = nullptr;
    Regions::MultiplySpeedRegion* strip = nullptr;
    CollisionDetector* detector = nullptr;
    Regions::RegionDetector* regions = nullptr;
    Runtime::Collision hit;
};

void Report(benchmark::State& state, size_t allocations)
{
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A frame of the car with every collision and region module on it, touching nothing.
void BM_QuietFrame(benchmark::State& state)
{
    CarScene car;
    const size_t before = AllocationCount();
    for (auto _ : state)
        car.engine.RunFrames(1);
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_QuietFrame);

// Through a two-collider speed strip: two enters, two exits, one region enter and exit, the strip's
// removal timer started.
void BM_StripPass(benchmark::State& state)
{
    CarScene car;
    const auto& colliders = car.strip->Colliders();
    const size_t before = AllocationCount();
    for (auto _ : state)
    {
        // The second collider is entered before the first is left, so the number of touched
        // colliders goes 1, 2, 1, 0. The region must count as left only at the last exit.
        car.regions->OnTriggerEnter(*colliders[0]);
        car.regions->OnTriggerEnter(*colliders[1]);
        car.regions->OnTriggerExit(*colliders[0]);
        car.regions->OnTriggerExit(*colliders[1]);
    }
    Report(state, AllocationCount() - before);
    // Runs after the report, outside timing and counting: 200 frames of 1/60 s give the removal
    // timers about 3.3 s to run before the scene goes.
    car.engine.RunFrames(200);
}
// No frame runs inside the loop, so started timers do not advance there; the fixed count limits
// how many passes come before the final frames.
BENCHMARK(BM_StripPass)->Iterations(1000);

// A hit on the wall and its end: speed limit, sparks from the pool, camera shake (none here), stuck
// check started.
void BM_WallHit(benchmark::State& state)
{
    CarScene car;
    const size_t before = AllocationCount();
    for (auto _ : state)
    {
        car.detector->OnCollisionEnter(car.hit);
        car.detector->OnCollisionExit(car.hit);
        state.PauseTiming();
        // 40 frames of 1/60 s are about 0.67 s of simulated time between hits.
        car.engine.RunFrames(40); // sparks back in the pool, stuck check over
        state.ResumeTiming();
    }
    Report(state, AllocationCount() - before);
}
// Fixed because the library would choose the count from the timed part alone, while each iteration
// also costs 40 untimed frames: 200 hits already mean 8000.
BENCHMARK(BM_WallHit)->Iterations(200);
} // namespace

BENCHMARK_MAIN();
