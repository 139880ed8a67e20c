// Frame cost of the renderer under Xvfb + Mesa (llvmpipe, one thread): ~200 lit meshes at 1280x720,
// with draw calls, triangles and C++ heap allocations per frame as counters.
#include "tests/runtime/render/XvfbDisplay.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Primitives.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

using namespace Runtime;

namespace
{

struct Stage
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("Bench");
    RenderSystem* render = nullptr;

    bool Open(benchmark::State& state, int width, int height)
    {
        std::string reason;
        if (!MontaroTest::XvfbDisplay::Ensure(reason))
        {
            state.SkipWithError(("no display: " + reason).c_str());
            return false;
        }
        RenderSystemOptions options;
        options.window.width = width;
        options.window.height = height;
        options.window.vsync = false;
        render = &engine.AddSystem<RenderSystem>(options);
        if (const Result<void> opened = render->OpenWindow(); !opened)
        {
            state.SkipWithError(("no GL context: " + opened.Error()).c_str());
            return false;
        }
        return true;
    }

    // A 20 x 10 grid of boxes, cylinders and spheres in eight materials, seen by one camera, with a
    // directional light and fog: what a track scene's dressing costs.
    void BuildGrid(bool transparent, bool shadows = false)
    {
        auto& camera = scene.CreateGameObject("Camera");
        camera.GetTransform().SetPosition({0, 12, -20});
        camera.GetTransform().SetEulerAngles({25, 0, 0});
        camera.AddComponent<Camera>().SetFarClipPlane(300);
        auto& light = scene.CreateGameObject("Sun");
        light.GetTransform().SetEulerAngles({50, 30, 0});
        light.AddComponent<Light>().SetShadows(shadows ? LightShadows::Soft : LightShadows::None);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Linear);
        RenderSettings::SetFogEndDistance(150);

        std::shared_ptr<Mesh> meshes[] = {Primitives::Box(), Primitives::Cylinder(0.5f, 1.5f),
                                          Primitives::Sphere(0.6f)};
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 8; ++i)
        {
            auto m = std::make_shared<Material>(transparent && i % 2 ? "Transparent" : "Standard");
            m->SetMainColor(Color::HSVToRGB(static_cast<float>(i) / 8.0f, 0.7f, 0.9f) * Color(1, 1, 1, 0.6f));
            materials.push_back(m);
        }
        for (int z = 0; z < 10; ++z)
        {
            for (int x = 0; x < 20; ++x)
            {
                auto& go = scene.CreateGameObject("Prop");
                go.GetTransform().SetPosition({(x - 9.5f) * 2.5f, 0, z * 4.0f});
                go.AddComponent<MeshFilter>(meshes[(x + z) % 3]);
                go.AddComponent<MeshRenderer>(materials[static_cast<size_t>((x * 3 + z) % 8)]);
            }
        }
        auto ground = Primitives::Plane(60, 60, 8, 8);
        auto& floor = scene.CreateGameObject("Ground");
        floor.GetTransform().SetPosition({0, -0.75f, 20});
        floor.AddComponent<MeshFilter>(ground);
        floor.AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"));
    }
};

void RunFrames(benchmark::State& state, Stage& stage)
{
    stage.engine.RunFrames(3); // warm up: shaders compiled, buffers uploaded, pools sized
    long frames = 0;
    double cpu = 0.0;
    // The GL driver mallocs on its own every frame; what this counts is ours.
    const long before = static_cast<long>(NewAllocationCount());
    for (auto _ : state)
    {
        stage.engine.Step();
        cpu += stage.render->LastFrame().cpuMilliseconds;
        ++frames;
    }
    const long after = static_cast<long>(NewAllocationCount()); // before the counters below allocate
    const RenderFrameStats& last = stage.render->LastFrame();
    state.counters["drawCalls"] = last.drawCalls;
    state.counters["triangles"] = last.triangles;
    state.counters["culled"] = last.culled;
    state.counters["renderMs"] = frames ? cpu / static_cast<double>(frames) : 0.0;
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(after - before) / static_cast<double>(frames) : 0.0;
}

void BM_Frame200Meshes720p(benchmark::State& state)
{
    Stage stage;
    if (!stage.Open(state, 1280, 720))
        return;
    stage.BuildGrid(false);
    RunFrames(state, stage);
}
BENCHMARK(BM_Frame200Meshes720p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame200MeshesHalfTransparent720p(benchmark::State& state)
{
    Stage stage;
    if (!stage.Open(state, 1280, 720))
        return;
    stage.BuildGrid(true);
    RunFrames(state, stage);
}
BENCHMARK(BM_Frame200MeshesHalfTransparent720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene with the sun's shadow map (quality "Ultra"): one more pass over the opaque casters.
void BM_Frame200MeshesShadowMap720p(benchmark::State& state)
{
    Stage stage;
    if (!stage.Open(state, 1280, 720))
        return;
    stage.BuildGrid(false, true);
    RunFrames(state, stage);
}
BENCHMARK(BM_Frame200MeshesShadowMap720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene in a small window: what is left is the CPU side (collect, sort, GL calls).
void BM_Frame200MeshesTinyWindow(benchmark::State& state)
{
    Stage stage;
    if (!stage.Open(state, 64, 36))
        return;
    stage.BuildGrid(false);
    RunFrames(state, stage);
}
BENCHMARK(BM_Frame200MeshesTinyWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU particles only (headless): 1000 living particles simulated for one 60 Hz frame.
void BM_ParticleStep1000(benchmark::State& state)
{
    Engine engine(EngineOptions{.headless = true});
    Scene& scene = SceneManager::CreateScene("Particles");
    auto& particles = scene.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    particles.SetMaxParticles(1000);
    particles.rateOverTime = 200.0f;
    particles.startLifetime = 100.0f;
    particles.gravityModifier = 1.0f;
    particles.Emit(1000);
    const long before = static_cast<long>(AllocationCount());
    for (auto _ : state)
    {
        engine.Step();
        benchmark::DoNotOptimize(particles.ParticleCount());
    }
    const long after = static_cast<long>(AllocationCount());
    state.counters["particles"] = particles.ParticleCount();
    state.counters["allocsPerFrame"] =
        static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticleStep1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
