// Frame cost of the menus' car pictures under Xvfb + Mesa (llvmpipe, one thread, so the drawing is
// CPU time of this thread): one turntable picture at 512 x 512 on the stage, against the same frame
// with a still picture that does not change (what a frame costs with nothing to draw). C++ heap
// allocations per frame as a counter.
#include "tests/runtime/render/XvfbDisplay.h"

#include "bench/support/CountingAllocator.h"
#include "content/scenes/CarRenderScene.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/previews/CarRenderSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/RenderSystem.h"
#include "tests/game/vehicle/graphics/GraphicsTestData.h"

#include <benchmark/benchmark.h>

using namespace Runtime;

namespace
{

void PreviewFrame(benchmark::State& state, RenderType type)
{
    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
    {
        state.SkipWithError(("no display: " + reason).c_str());
        return;
    }
    Engine engine{EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Scene& scene = SceneManager::CreateScene("Menu");
    RenderSystemOptions options;
    options.window.width = 160;
    options.window.height = 120;
    options.window.hidden = true;
    options.window.vsync = false;
    auto& render = engine.AddSystem<RenderSystem>(options);
    if (const Result<void> opened = render.OpenWindow(); !opened)
    {
        state.SkipWithError(("no GL context: " + opened.Error()).c_str());
        return;
    }
    auto container = std::make_shared<IOCContainer>();
    container->Set(GraphicsTest::Database());
    IOCContainer::SetGlobal(container);
    RegisterCarRenderScene();
    CarRenderSystemTemplate(scene);
    engine.Step();
    int id = 0;
    auto car = GraphicsTest::Car();
    CarRenderSystem::Instance()->EnqueueRender(id, car, nullptr, type, CameraType::WholeCar, {512, 512},
                                               nullptr, true);
    engine.RunFrames(10); // the stage loads, the car arrives and settles
    const long before = static_cast<long>(NewAllocationCount());
    for (auto _ : state)
        engine.Step();
    const long after = static_cast<long>(NewAllocationCount());
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
    IOCContainer::SetGlobal(nullptr);
}

void BM_TurntablePreview512(benchmark::State& state)
{
    PreviewFrame(state, RenderType::PerFrame);
}
void BM_StillPreviewUnchanged512(benchmark::State& state)
{
    PreviewFrame(state, RenderType::OnChange);
}

} // namespace

BENCHMARK(BM_TurntablePreview512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillPreviewUnchanged512)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
