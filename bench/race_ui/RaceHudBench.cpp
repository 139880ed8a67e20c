// The race display's work per frame, headless: every presenter of the display over real car modules
// and a running race clock, with the clock, speed and fuel changing every frame so every per-frame
// text is re-formatted, the player car and seven ghosts driving round so the minimap turns and moves
// its dots, and the display's canvas bringing its meshes up to date as a draw would. The C++ heap
// allocations per frame are a counter; the budget is 0.1 ms and none.
#include "bench/support/CountingAllocator.h"
#include "content/ui/RaceHudTemplate.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/ghosts/GhostManager.h"
#include "game/interface/MinimapPresenter.h"
#include "game/interface/SplitTracker.h"
#include "game/interface/UserInputLayout.h"
#include "game/interface/windows/GamePauseWindowPresenter.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "game/startup/GameGUIBuilderEntry.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/graphics/CarMinimapSource.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Quaternion.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

using namespace Runtime;

namespace
{
class BenchSpeedometer : public Component, public ISpeedometer
{
public:
    float Speed = 0.0f;
    float CurrentSpeed() const override { return Speed; }
    float MaxSpeed() const override { return 80.0f; }
};

class RoutineHolder : public Component
{
};

constexpr int Ghosts = 7;
constexpr int CanyonMinimap = 2;
float LoopZ(int frame)
{
    return -10.0f + static_cast<float>(frame % 110);
}

struct RaceHud
{
    RaceHud()
    {
        Paths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "montaro-race-hud-bench");
        Log::SetConsoleEnabled(false);
        Scene& scene = SceneManager::CreateScene("RaceHudBench");
        Camera& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
        GameObject& car = scene.CreateGameObject("Car");
        speedometer = &car.AddComponent<BenchSpeedometer>();
        nitro = &car.AddComponent<CarNitroModule>();
        nitro->Fuel().SetMaxValue(100.0f);
        nitro->Fuel().SetValue(50.0f);
        auto& points = car.AddComponent<DrivingPointsModule>();
        auto& checkpoints = car.AddComponent<CarCheckpointsModule>();
        player = &car.GetTransform();
        auto& source = car.AddComponent<CarMinimapSource>();
        GameObject& zero = scene.CreateGameObject("MinimapCenter");
        zero.GetTransform().SetPosition(Vector3(48.0f, 0.0f, -38.0f));
        source.SetWorldMinimapZeroPoint(&zero.GetTransform());
        ghosts = std::make_shared<GhostManager>(
            scene.CreateGameObject("Ghosts").AddComponent<RoutineHolder>(),
            [&scene](Vector3, Quaternion, const GhostManager::CarData*) -> GameObject&
            { return scene.CreateGameObject("Ghost"); });
        for (int i = 0; i < Ghosts; ++i)
            ghosts->CreateGhost(DriverData{}, GhostRecordFileData{});
        manager = &scene.CreateGameObject("Level").AddComponent<CheckPointsManager>();
        manager->started = true;
        manager->lapCount = 3;

        GameObject& root = scene.CreateGameObject("RaceInterface");
        auto& pause = scene.CreateGameObject("Pause").AddComponent<GamePauseWindowPresenter>();
        RaceHudTemplate(scene, root.GetTransform(), pause, NitroDisplay::Gauge);
        canvas = root.GetComponentInChildren<UI::Canvas>(true);
        canvas->SetScreenSpace(camera);

        container.Set(*manager);
        container.Set<ISpeedometer>(*speedometer, "Player");
        container.Set(*nitro);
        container.Set(points);
        container.Set(checkpoints);
        auto race = std::make_shared<Race>();
        container.Set(race);
        // The car laps a 110 m loop with gates at 0 and 50 m, a little ahead of the reference run, so
        // the gap display comes and goes with a new text every 55 frames.
        splits = &car.AddComponent<SplitTracker>();
        splits->Setup(*race,
                      {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 10.0f}, {{0, 0, 50}, {0, 0, 1}, {1, 0, 0}, 10.0f}},
                      1000, car.GetTransform());
        std::vector<GhostMovementFrame> reference;
        for (int f = 0; f < 120000; f += 15)
            reference.push_back({1.001f * static_cast<float>(f) / 60.0f, {0, 0, LoopZ(f)}, {}});
        splits->SetReference(reference, "PB");
        container.Set(*splits);
        container.Set(std::make_shared<UserInputLayout>(RaceHudInputLayouts));
        container.Set<IMinimapOffsetSource>(&source);
        container.Set<IMinimapRotationSource>(&source);
        container.Set<int>(CanyonMinimap, "Minimap");
        container.Set<Transform>(&zero.GetTransform(), "MinimapCenter");
        container.Set(ghosts);
        GameGUIBuilderEntry::InitializeRoot(root, container);
        minimap = root.GetComponentInChildren<MinimapPresenter>(true);
        race->Start();
        // Warm up: every buffer and glyph at its steady size.
        for (int i = 0; i < 240; ++i)
            Frame();
    }

    void Frame()
    {
        ++frame;
        manager->raceTime = 0.016667f * static_cast<float>(frame);
        manager->lap = (frame / 600) % 3;
        speedometer->Speed = 30.0f + 10.0f * std::sin(0.05f * static_cast<float>(frame));
        nitro->Fuel().SetValue(static_cast<float>(frame % 100));
        // The player laps the split gates' straight loop, turning so the map turns too; the ghosts
        // go round a 60 m circle, strung out.
        const float t = 0.01f * static_cast<float>(frame);
        player->SetPositionAndRotation(Vector3(0.0f, 0.0f, LoopZ(frame)),
                                       Quaternion::Euler(Vector3(0.0f, t * 57.29578f, 0.0f)));
        for (int i = 0; i < Ghosts; ++i)
        {
            const float g = t - 0.05f * static_cast<float>(i + 1);
            if (GameObject* ghost = ghosts->Ghosts()[static_cast<size_t>(i)].Get())
                ghost->GetTransform().SetPosition(Vector3(60.0f * std::sin(g), 0.0f, 60.0f * std::cos(g)));
        }
        engine.Step();
        canvas->RebuildGraphics();
    }

    Engine engine{EngineOptions{.headless = true}};
    IOCContainer container;
    BenchSpeedometer* speedometer = nullptr;
    CarNitroModule* nitro = nullptr;
    CheckPointsManager* manager = nullptr;
    Transform* player = nullptr;
    MinimapPresenter* minimap = nullptr;
    std::shared_ptr<GhostManager> ghosts;
    SplitTracker* splits = nullptr;
    UI::Canvas* canvas = nullptr;
    int frame = 0;
};

void BM_RaceHudFrame(benchmark::State& state)
{
    RaceHud hud;
    const size_t before = NewAllocationCount();
    for (auto _ : state)
        hud.Frame();
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
    // What the frame covers: the map shown with its ghost dots.
    state.counters["MinimapShown"] = hud.minimap && hud.minimap->Shown() ? 1.0 : 0.0;
    // The gaps shown on the way (each one a new text).
    state.counters["Splits"] = static_cast<double>(hud.splits->Passes().size());
}
BENCHMARK(BM_RaceHudFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
