// The player's car from its template, with car parameter set 2, driving circles at full throttle on a
// 20 000-triangle ground: one engine frame holding exactly one physics step (input, the car's
// FixedUpdates — force model, four ground rays, four suspension rays — the world step, the frame
// updates), and the car's own physics-step work alone.

#include "bench/support/CountingAllocator.h"
#include "bench/support/WavyGround.h"

#include "content/templates/PlayerCarTemplate.h"
#include "content/tuning/PlayerCarTuning.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "game/models/spreadsheets/Tables.h"
#include "game/race/Race.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/SuspensionWheel.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/physics/MeshCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace Runtime;

namespace
{

constexpr int Cells = 100; // 100 × 100 quads = 20 000 triangles
constexpr float Size = 600.0f;

std::shared_ptr<CollisionMesh> Ground()
{
    return WavyGround(Cells, Size, 0.2f);
}

// Parses the car parameter sheet from the resources folder and converts the row with
// PlayerCarParamsID into a model. If the sheet can't be opened it throws, and nothing here catches
// that, so the program ends instead of measuring a car with default values. The result of Find is
// dereferenced directly, so the sheet must contain that row.
Montaro::Models::Application::CarParams PlayerCarParams()
{
    using namespace Montaro::Models;
    std::ifstream file(Paths::ResourcesPath() / "SpreadsheetsData" /
                       std::string(GoogleSpreadsheets::Tables::CarParamsGid));
    if (!file)
        throw std::runtime_error("car parameter sheet not found beside the benchmark");
    std::stringstream text;
    text << file.rdbuf();
    GoogleSpreadsheets::Tables tables(true);
    tables.Parse(GoogleSpreadsheets::Tables::CarParamsGid, text.str());
    return Application::ToModel<Application::CarParams>(
        *tables.CarParams->Find(Application::GameDesignDatabase::PlayerCarParamsID));
}

// Builds the whole driving situation in its constructor, warm-up included, so that a benchmark
// body starts with a car already circling. Members are initialised in declaration order: the
// engine exists before the scene is created and, as destruction runs backwards, outlives the
// members below it.
struct RaceScene
{
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
    Scene& scene = SceneManager::CreateScene("Bench");
    std::shared_ptr<Race> race = std::make_shared<Race>();
    std::shared_ptr<VirtualKeyboard> keyboard;
    std::shared_ptr<VirtualGamepad> gamepad;
    GameObject* car = nullptr;
    SimpleCarControls* controls = nullptr;
    std::vector<SuspensionWheel*> wheels;

    RaceScene()
    {
        engine.AddSystem<InputSystem>();
        engine.AddSystem<PhysicsSystem>();
        keyboard = InputSystem::AddDevice<VirtualKeyboard>();
        gamepad = InputSystem::AddDevice<VirtualGamepad>();
        scene.CreateGameObject("Ground").AddComponent<MeshCollider>(Ground());
        car = &PlayerCarTemplate(scene, {0.0f, PlayerCarTuning::RestHeight, -150.0f});
        auto& modules = *car->GetComponent<ModulesController>();
        modules.FindModules();
        controls = car->GetComponent<SimpleCarControls>();
        const auto p = PlayerCarParams();
        controls->SetAcceleration(p.Acceleration);
        controls->SetBrakeEfficiency(p.BrakeEfficiency);
        // The sheet gives km/h and the controls take m/s: 180 / 3.6 = 50. The km/h counter further
        // down multiplies by 3.6 to get back.
        controls->SetMaxForwardSpeed(p.MaxSpeed / 3.6f);
        // Degrees to radians, a factor of pi / 180: 90 becomes about 1.571.
        controls->SetMaxSteerSpeed(p.MaxSteerSpeed * 0.017453292f);
        controls->SetSteerForce(p.SteerForce);
        controls->SetSidewaysDragMultiplier(p.SidewaysDragMultiplier);
        auto container = std::make_shared<IOCContainer>();
        // The modules are given the same Race object that this struct keeps, so the later
        // race->Start() acts on the race they know.
        container->Set(race);
        modules.Initialize(container);
        modules.Play();
        wheels = car->GetComponentsInChildren<SuspensionWheel>();
        engine.RunFrames(1);
        race->Start();
        // Pressed once and not released, so the throttle stays on through the warm-up and the
        // measured frames alike.
        keyboard->Press("w");
        gamepad->SetStickValue("leftStick", 0.6f, 0.0f); // a circle of about 50 m
        // 500 frames of 0.02 s are 10 simulated seconds. They run in the constructor, so neither
        // the timing nor the allocation count includes them.
        engine.RunFrames(10 * 50);                       // up to cornering speed
    }
    // Devices are added through static calls, not owned by this struct alone, so they are taken
    // out here before the next benchmark adds its own pair. The engine still exists at this point,
    // since members are destroyed after this body.
    ~RaceScene() { InputSystem::RemoveAllDevices(); }
};

// The library may call this function several times while it looks for an iteration count. Each
// call builds a new scene and repeats the warm-up, so the runs start from the same situation.
void BM_PlayerCarFrameWithOnePhysicsStep(benchmark::State& state)
{
    RaceScene race;
    const size_t before = AllocationCount();
    for (auto _ : state)
        race.engine.Step();
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // These counters describe the car after the last frame and let a reader check that it was
    // really driving on the ground while measured. fromCentre is the horizontal distance from the
    // world origin; at the spawn point (0, -150) it would be 150.
    const Transform& root = race.car->GetTransform();
    state.counters["km/h"] = race.controls->CurrentSpeed() * 3.6f;
    state.counters["height"] = root.Position().y;
    state.counters["fromCentre"] =
        std::sqrt(root.Position().x * root.Position().x + root.Position().z * root.Position().z);
}
BENCHMARK(BM_PlayerCarFrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

// The car's own share: SimpleCarControls and the four suspension points, without the world step.
void BM_CarForceModelAndSuspension(benchmark::State& state)
{
    RaceScene race;
    const size_t before = AllocationCount();
    // No engine step runs in this loop, so the physics world does not advance between iterations
    // and the work is measured around the moment at which the warm-up ended. The wheels were
    // collected during set-up, which keeps the component search out of the timing.
    for (auto _ : state)
    {
        race.controls->FixedUpdate();
        for (SuspensionWheel* wheel : race.wheels)
            wheel->FixedUpdate();
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CarForceModelAndSuspension)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
