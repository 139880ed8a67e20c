// Costs of world-space text: laying out a name, baking a glyph atlas, and a drawn frame of none or
// seven ghosts' name badges (under Xvfb + Mesa) with their fade changing every frame, with the C++ heap
// allocations per frame as a counter.
#include "tests/runtime/render/XvfbDisplay.h"

#include "bench/support/CountingAllocator.h"
#include "content/templates/GhostProfileDisplayTemplate.h"
#include "content/ui/AvatarBackgrounds.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/TextLayout.h"

#include <benchmark/benchmark.h>

using namespace Runtime;

namespace
{
// Times a repeat layout, not a first one: the name is laid out once before the loop, so its glyphs
// are already baked when counting starts.
void BM_TextLayout(benchmark::State& state)
{
    UI::FontAtlas* atlas = UI::Font::Find("fonts/DejaVuSans-Bold.ttf")->GetAtlas(32);
    if (!atlas)
    {
        state.SkipWithError("no font in the content folder");
        return;
    }
    UI::TextSettings settings;
    settings.fontSize = 32;
    settings.alignment = UI::TextAnchor::MiddleLeft;
    UI::TextLayout layout;
    layout.Layout(*atlas, "Annika the Fast", settings, {0, 0, 300, 60});
    // Readings must come in pairs. With MONTARO_ALLOC_TRACE set, each one also toggles backtraces:
    // this one switches them on, the one after the loop switches them off, and an extra reading in
    // between would end the trace early.
    const size_t before = NewAllocationCount();
    for (auto _ : state)
    {
        layout.Layout(*atlas, "Annika the Fast", settings, {0, 0, 300, 60});
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    // An average over the whole loop: a buffer that grew once in 1000 iterations shows as 0.001,
    // so only exactly 0 means that no pass allocated.
    state.counters["AllocationsPerLayout"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextLayout);

// A wrapped paragraph of mixed scripts laid out again (as a changing label is): glyphs already baked.
void BM_TextLayoutWrapped(benchmark::State& state)
{
    UI::FontAtlas* atlas = UI::Font::Find("fonts/DejaVuSans.ttf")->GetAtlas(24);
    if (!atlas)
    {
        state.SkipWithError("no font in the content folder");
        return;
    }
    const char* text =
        "Zo\xC3\xAB \xC5\x81\xC3\xB3\x64\xC5\xBA and "
        "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2 "
        "lead the tournament after three races, \xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E close behind.";
    UI::TextSettings settings;
    settings.fontSize = 24;
    settings.horizontalOverflow = UI::HorizontalWrapMode::Wrap;
    UI::TextLayout layout;
    layout.Layout(*atlas, text, settings, {0, 0, 300, 200});
    const size_t before = NewAllocationCount();
    for (auto _ : state)
    {
        layout.Layout(*atlas, text, settings, {0, 0, 300, 200});
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    state.counters["AllocationsPerLayout"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
    // Tells whether wrapping at the 300-unit width took effect: 1 would mean the text stayed on a
    // single line.
    state.counters["Lines"] = static_cast<double>(layout.LineCount());
}
BENCHMARK(BM_TextLayoutWrapped);

void BM_AtlasBake(benchmark::State& state)
{
    Result<Bytes> bytes = Paths::ReadResource("fonts/DejaVuSans-Bold.ttf");
    if (!bytes)
    {
        state.SkipWithError("no font in the content folder");
        return;
    }
    // Glyphs are baked on first use: the cost of a fresh atlas drawing printable ASCII.
    UI::Font::SetKeepPixels(true);
    for (auto _ : state)
    {
        // A new font each time, because an atlas with its glyphs already baked would leave nothing
        // to measure. The file was read before the loop, so disk access is not timed.
        auto font = UI::Font::FromBytes(bytes.Value(), "bench");
        UI::FontAtlas* atlas = font->GetAtlas(static_cast<int>(state.range(0)));
        // Codes 32 to 126, which makes 95 glyphs per pass.
        for (uint32_t c = 32; c < 127; ++c)
            benchmark::DoNotOptimize(atlas->Glyph(c));
        atlas->PreparePixels();
    }
    // The setting belongs to the Font class, not to one font, so it is switched off again before
    // later benchmarks run.
    UI::Font::SetKeepPixels(false);
}
BENCHMARK(BM_AtlasBake)->Arg(32)->Arg(75)->Unit(benchmark::kMillisecond);

// The ten badge pictures are painted once, at the first badge made (headless runs included).
void BM_PaintAvatarBackgrounds(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AvatarBackgroundCatalog());
}
// One iteration only, since a second call would find the pictures painted. Keep it registered
// before BM_GhostBadgesFrame: benchmarks run in registration order by default, and the first badge
// made there would do the painting instead.
BENCHMARK(BM_PaintAvatarBackgrounds)->Iterations(1)->Unit(benchmark::kMillisecond);

// Run with 0 and 7 badges: the first is the cost of a bare drawn frame, so the difference between
// the two is what the badges add.
void BM_GhostBadgesFrame(benchmark::State& state)
{
    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
    {
        state.SkipWithError(("no display: " + reason).c_str());
        return;
    }
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("Badges");
    SceneManager::SetActiveScene(scene);
    RenderSystemOptions options;
    options.window.width = 1280;
    options.window.height = 720;
    options.window.hidden = true;
    // With vsync on, a frame could wait for the display, and the time would no longer be that of
    // the work done.
    options.window.vsync = false;
    RenderSystem& render = engine.AddSystem<RenderSystem>(options);
    if (const Result<void> opened = render.OpenWindow(); !opened)
    {
        state.SkipWithError(("no GL context: " + opened.Error()).c_str());
        return;
    }
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 2, -6});
    eye.AddComponent<Camera>();

    std::vector<UI::CanvasGroup*> groups;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& car = scene.CreateGameObject("Ghost");
        // Spreads the cars evenly about x 0 and in depth: car 0 stands at x -7.5, z 0 and car 6 at
        // x 7.5, z 18.
        car.GetTransform().SetPosition({static_cast<float>(i - 3) * 2.5f, 0, static_cast<float>(i) * 3.0f});
        GameObject& display = GhostProfileDisplayTemplate(scene, car.GetTransform());
        auto profile = std::make_shared<Montaro::Models::Application::UserProfile>();
        profile->SetUsername("Ghost driver " + std::to_string(i));
        display.GetComponent<UserProfilePresenter>()->SetUserProfile(profile);
        groups.push_back(display.GetComponent<UI::CanvasGroup>());
    }
    engine.Step(); // lays out and bakes once
    engine.Step();
    const size_t before = NewAllocationCount();
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        // The counter is already 1 on the first pass, so alpha runs 1, 0.5, 1, 0.5 and differs
        // from the previous frame's every time.
        for (UI::CanvasGroup* group : groups)
            group->SetAlpha(0.5f + 0.5f * static_cast<float>(frame % 2));
        engine.Step();
    }
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["DrawCalls"] = render.LastFrame().drawCalls;
}
BENCHMARK(BM_GhostBadgesFrame)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace

// Supplies the program's main. LayoutBench.cpp and UiInputBench.cpp only register benchmarks, and
// a program can link just one main.
BENCHMARK_MAIN();
