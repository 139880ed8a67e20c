// The interface's input on a screen of 300 widgets (buttons, toggles, sliders, text fields, dropdowns),
// headless: routing a frame's events and refreshing every selectable's look, with nothing happening
// and with the mouse sweeping across the widgets, and the C++ heap allocations per frame as a counter.
#include "bench/support/CountingAllocator.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

#include <benchmark/benchmark.h>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{

// The screen shared by the three benchmarks below, each of which builds its own. The constructor
// adds the input and event systems, fills the canvas and runs two frames, so a benchmark starts
// with a screen that has already been stepped and can drive either the event system alone or the
// whole engine.
struct WidgetScreen
{
    WidgetScreen()
    {
        Screen::SetHeadlessSize(1920, 1080);
        engine.AddSystem<InputSystem>();
        engine.AddSystem<EventSystem>();
        Scene& scene = SceneManager::CreateScene("UiInputBench");
        Camera& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
        GameObject& root = scene.CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().SetScreenSpace(camera);
        // 20 columns x 15 rows of 90 x 60 cells.
        for (int i = 0; i < 300; ++i)
        {
            GameObject& go = scene.CreateGameObject("W" + std::to_string(i));
            go.GetTransform().SetParent(&root.GetTransform(), false);
            // The grid is spaced 95 by 68 for widgets of 90 by 60, which leaves gaps of 5 and 8
            // between neighbours. Widget 47 falls in column 7, row 2, at x -235, y -344.
            go.GetTransform().SetLocalPosition({-900.0f + 95.0f * static_cast<float>(i % 20),
                                                -480.0f + 68.0f * static_cast<float>(i / 20), 0.0f});
            go.AddComponent<RectTransform>(Vector2{90.0f, 60.0f});
            Image& image = go.AddComponent<Image>();
            Selectable* widget = nullptr;
            // Twenty columns divide evenly by five kinds, so each column holds a single kind and
            // each row has four of every kind. A pointer moving along one row therefore meets them
            // all.
            switch (i % 5)
            {
            case 0:
                widget = &go.AddComponent<Button>();
                break;
            case 1:
                widget = &go.AddComponent<Toggle>();
                break;
            case 2:
                widget = &go.AddComponent<Slider>();
                break;
            case 3:
                widget = &go.AddComponent<InputField>();
                break;
            default:
                widget = &go.AddComponent<Dropdown>();
                break;
            }
            // The widget's own image is the graphic that its state tints.
            widget->SetTargetGraphic(&image);
            GameObject& label = scene.CreateGameObject("Label");
            label.GetTransform().SetParent(&go.GetTransform(), false);
            label.AddComponent<RectTransform>(Vector2{80.0f, 30.0f});
            label.AddComponent<Text>().SetText("Label");
        }
        engine.RunFrames(2);
        events = EventSystem::Current();
    }
    // This body runs before the engine member is destroyed. Input devices are reached through
    // static calls rather than through this object, so they are removed here and do not carry over
    // into the next screen.
    ~WidgetScreen() { InputSystem::RemoveAllDevices(); }

    // Initialised before the constructor's body, which needs a live engine to add systems to.
    Engine engine{EngineOptions{.headless = true}};
    EventSystem* events = nullptr;
};

// No event is pushed and the engine is not stepped, so only input routing and the selectables'
// refresh are timed, not layout or the other systems.
void BM_UiInputSteadyFrame(benchmark::State& state)
{
    WidgetScreen screen;
    const size_t before = NewAllocationCount();
    for (auto _ : state)
    {
        InputSystem::Update();
        screen.events->Process();
    }
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiInputSteadyFrame)->Unit(benchmark::kMicrosecond);

// The mouse moves every frame, in and out of widgets: a raycast, enter/exit and tint changes.
void BM_UiInputPointerSweep(benchmark::State& state)
{
    WidgetScreen screen;
    // Warm up: every buffer at its steady size.
    for (int i = 0; i < 64; ++i)
    {
        // Moves from x 0 to 1260 in steps of 20. A y of 540 is half the headless height, the same
        // line that the timed sweep follows.
        InputSystem::Events().Push(InputEvent::Pointer(InputEventType::PointerMove, 20.0f * i, 540.0f));
        InputSystem::Update();
        screen.events->Process();
    }
    const size_t before = NewAllocationCount();
    int frame = 0;
    for (auto _ : state)
    {
        // Steps of 37 that wrap at the screen's width: frame 51 is at 1887 and frame 52 at 4. As
        // 37 and 1920 share no factor, every whole x is visited once in 1920 frames before the
        // path repeats.
        const float x = static_cast<float>((frame++ * 37) % 1920);
        InputSystem::Events().Push(InputEvent::Pointer(InputEventType::PointerMove, x, 540.0f));
        InputSystem::Update();
        screen.events->Process();
    }
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiInputPointerSweep)->Unit(benchmark::kMicrosecond);

// A whole headless frame of that screen (every system and component), nothing happening.
void BM_UiScreenHeadlessFrame(benchmark::State& state)
{
    // Needs no warm-up loop of its own: the two frames run by the constructor come before the
    // first reading.
    WidgetScreen screen;
    const size_t before = NewAllocationCount();
    for (auto _ : state)
        screen.engine.Step();
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiScreenHeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
