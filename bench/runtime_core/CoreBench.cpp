#include "bench/support/CountingAllocator.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"

#include <benchmark/benchmark.h>

using namespace Runtime;

namespace
{
class Spinner : public Component
{
public:
    float angle = 0;
    void Update() override
    {
        angle += 1.0f;
        benchmark::DoNotOptimize(angle);
    }
};

class Host : public Component
{
};

Routine EveryFrame(int64_t& resumes)
{
    for (;;)
    {
        ++resumes;
        co_await NextFrame();
    }
}

// Reports heap allocations per iteration measured after warm-up.
template <class F> void Measure(benchmark::State& state, F&& body)
{
    for (int i = 0; i < 16; ++i)
        body();
    const size_t before = AllocationCount();
    for (auto _ : state)
        body();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
}
} // namespace

// One frame with nothing in it: the fixed cost of the loop.
static void BM_FrameEmptyScene(benchmark::State& state)
{
    Engine engine;
    SceneManager::CreateScene("Empty");
    Measure(state, [&] { engine.Step(); });
}
BENCHMARK(BM_FrameEmptyScene);

// One frame with N objects, each with a component overriding Update, under a shared parent.
static void BM_FrameUpdatingComponents(benchmark::State& state)
{
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Busy");
    Transform& root = scene.CreateGameObject("root").GetTransform();
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        auto& go = scene.CreateGameObject("spinner");
        go.GetTransform().SetParent(&root, false);
        go.AddComponent<Spinner>();
    }
    Measure(state, [&] { engine.Step(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdatingComponents)->Arg(256)->Arg(4096);

// One frame with N enabled components that define no per-frame call (colliders, renderers...): the
// loop should not visit them at all.
static void BM_FrameIdleComponents(benchmark::State& state)
{
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Idle");
    for (int64_t i = 0; i < state.range(0); ++i)
        scene.CreateGameObject("idle").AddComponent<Host>();
    Measure(state, [&] { engine.Step(); });
}
BENCHMARK(BM_FrameIdleComponents)->Arg(4096);

// Per resume of a routine waiting one frame: N routines, one frame per iteration, minus the frame's
// fixed cost measured above.
static void BM_RoutineResume(benchmark::State& state)
{
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Routines");
    int64_t resumes = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        scene.CreateGameObject("host").AddComponent<Host>().StartRoutine(EveryFrame(resumes));
    Measure(state, [&] { engine.Step(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(1)->Arg(256);

static void BM_EventRaise8Subscribers(benchmark::State& state)
{
    Event<int, float> event;
    int64_t sum = 0;
    for (int i = 0; i < 8; ++i)
        event.Subscribe([&sum, i](int a, float) { sum += a + i; });
    Measure(state, [&] { event.Raise(3, 1.5f); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise8Subscribers);

static void BM_TransformWorldPositionRead(benchmark::State& state)
{
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Deep");
    Transform* parent = nullptr;
    for (int i = 0; i < 8; ++i)
    {
        Transform& t = scene.CreateGameObject("node").GetTransform();
        t.SetParent(parent, false);
        t.SetLocalPosition({1, 0, 0});
        parent = &t;
    }
    Measure(state, [&] { benchmark::DoNotOptimize(parent->Position()); });
}
BENCHMARK(BM_TransformWorldPositionRead);

// The root moves every frame: the leaf of an 8-deep chain recomputes its cached matrix.
static void BM_TransformMoveRootReadLeaf(benchmark::State& state)
{
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Deep");
    Transform* parent = nullptr;
    Transform* root = nullptr;
    for (int i = 0; i < 8; ++i)
    {
        Transform& t = scene.CreateGameObject("node").GetTransform();
        t.SetParent(parent, false);
        t.SetLocalPosition({1, 0, 0});
        root = root ? root : &t;
        parent = &t;
    }
    float x = 0;
    Measure(state,
            [&]
            {
                root->SetLocalPosition({x += 0.01f, 0, 0});
                benchmark::DoNotOptimize(parent->Position());
            });
}
BENCHMARK(BM_TransformMoveRootReadLeaf);

static void BM_RefGetAndCopy(benchmark::State& state)
{
    Engine engine;
    auto& go = SceneManager::CreateScene("Refs").CreateGameObject("target");
    Ref<GameObject> ref = go;
    Measure(state,
            [&]
            {
                Ref<GameObject> copy = ref;
                benchmark::DoNotOptimize(copy.Get());
            });
}
BENCHMARK(BM_RefGetAndCopy);

BENCHMARK_MAIN();
