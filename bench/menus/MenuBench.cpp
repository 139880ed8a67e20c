// The menu scene headless: opening the garage with eight cars (and closing it, so each pass opens it
// anew), and a steady frame of the main menu and of the open garage, with the heap allocations per
// frame as a counter.
#include "bench/support/CountingAllocator.h"
#include "content/scenes/MenuScene.h"
#include "game/core/ui/WindowManager.h"
#include "game/models/application/BuiltInDatabase.h"
#include "game/models/application/GarageData.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/ui/Button.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Runtime;
using Hollowpine::Core::UI::WindowManager;
using Montaro::Models::Application::GarageData;

namespace
{
// A data folder of its own holding a garage of eight cars, the welcome window already seen.
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    const auto folder = std::filesystem::temp_directory_path() / ("bench-menus-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Paths::SetPersistentDataPath(folder);
    PlayerPrefs::UseDefaultFile(folder / "prefs.json");
    Log::SetConsoleEnabled(false);
    RegisterMenuScene();
    auto gdd = Montaro::Models::Application::LoadBuiltInDatabase();
    if (!gdd)
        return;
    std::shared_ptr<GarageData> garage = GarageData::CreateDefault(*gdd.Value());
    for (int id = 1; id <= 4; ++id)
        if (const auto* car = gdd.Value()->Cars.Find(id))
            garage->AddCar(*car);
    garage->Save();
    PlayerPrefs::Default().SetInt("welcome_window_shown", 1);
    (void)PlayerPrefs::Default().Save();
}

UI::Button* VisibleButton(const std::string& name)
{
    for (UI::Button* button : SceneManager::FindObjectsOfType<UI::Button>())
        if (button->GetGameObject().Name() == name && button->GetGameObject().ActiveInHierarchy())
            return button;
    return nullptr;
}

std::string Focused()
{
    WindowManager* manager = WindowManager::Instance();
    auto* window = manager ? manager->FocusedWindow() : nullptr;
    return window ? window->GetGameObject().Name() : "";
}

std::unique_ptr<Engine> StartMenu()
{
    Prepare();
    auto engine = std::make_unique<Engine>(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
    SceneManager::LoadScene(MenuSceneName);
    for (int frame = 0; frame < 120 && Focused() != "MainMenuWindow"; ++frame)
        engine->Step();
    return engine;
}

void Click(Engine& engine, const char* name)
{
    if (UI::Button* button = VisibleButton(name))
        button->onClick.Raise();
    engine.Step();
}

// Garage button to the garage's first drawn frame, then back (not timed).
void BM_OpenGarageWithEightCars(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = StartMenu();
    for (auto _ : state)
    {
        Click(*engine, "Garage");
        state.PauseTiming();
        if (Focused() != "CarCustomizationWindow" || !VisibleButton("Car 8"))
            state.SkipWithError("the garage did not open with eight cars");
        Click(*engine, "Back");
        state.ResumeTiming();
    }
    state.SetLabel("8 cars");
}
BENCHMARK(BM_OpenGarageWithEightCars)->Unit(benchmark::kMillisecond);

// Arg 0: the main menu; arg 1: the open garage. Nothing changes between frames.
void BM_SteadyMenuFrame(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = StartMenu();
    if (state.range(0) == 1)
        Click(*engine, "Garage");
    engine->RunFrames(30);
    const size_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state)
    {
        engine->Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(frames));
    state.SetLabel(state.range(0) == 1 ? "garage" : "main menu");
}
BENCHMARK(BM_SteadyMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
