/*
 * Gives a test one place to build a level and a car, feed them input and collisions, and move time
 * forward. Construction starts the engine and plugs in the keyboard; Build then creates the scene
 * objects, applies the parameters, and initializes and plays the modules. The component pointers
 * are null before Build, so a test calls it before using them. Simulated time passes when frames
 * are run through Frames, Seconds or PressBoost, while Hit and direct module calls take effect
 * between frames. Tests inherit from it next to a GoogleTest base class.
 */
#pragma once

// A small player car for the nitro and driving-point tests: the module set on one object, a race to
// start and finish, a keyboard for "Boost", and a headless engine stepped frame by frame.

#include "game/core/architecture/IOCContainer.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/CheckPointTrigger.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/CarDriftingModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"

#include <cmath>
#include <functional>
#include <memory>

// The nitro values of a parameter set, as the race assembly copies them.
struct NitroTestParams
{
    float Capacity = 100.0f;
    float StartFuel = 50.0f;
    // Fuel per second while boosting. Times Duration it gives the price of a boost, 10 × 2 = 20 by
    // default.
    float Consumption = 10.0f;
    float Duration = 2.0f;
    // Zero by default, like PerDrivingPoint, so a test sees no fuel from a source it did not ask
    // for.
    float Regeneration = 0.0f;
    float Acceleration = 20.0f;
    // Fuel one bottle pours at fill multiplier 1.
    float PerBottle = 10.0f;
    float PerDrivingPoint = 0.0f;
    // Seconds a combo waits after its last activity before it completes.
    float ComboDuration = 1.5f;
    // Hit impulse from which a combo fails; the value itself already counts.
    float PointsDiscardThreshold = 1000.0f;
    float MultiplierIncrement = 1.0f;
    float MaxMultiplier = 5.0f;
    // Straight ahead; a car at rest counts as drifting.
    float StartSpeed = 10.0f;
};

struct NitroTestCar
{
    // Seconds rounds to the nearest frame instead of cutting off, so 0.5 s is 30 frames and a tiny
    // floating-point shortfall cannot drop one.
    static constexpr double FrameTime = 1.0 / 60.0;

    using Params = NitroTestParams;

    // Declared first because members are initialized in order and destroyed in reverse: the engine
    // exists before the scene is created and outlives the members below.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = FrameTime}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("NitroTest");
    std::shared_ptr<Runtime::VirtualKeyboard> keyboard;
    std::shared_ptr<Race> race = std::make_shared<Race>();
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();

    // Plain pointers to objects and components that the scene creates. Build fills them in, and
    // nothing here deletes them.
    Runtime::GameObject* root = nullptr;
    Runtime::Transform* heading = nullptr;
    Runtime::Rigidbody* body = nullptr;
    ModulesController* controller = nullptr;
    InputModule* input = nullptr;
    CarNitroModule* nitro = nullptr;
    DrivingPointsModule* points = nullptr;
    CarDriftingModule* drifting = nullptr;
    CarCheckpointsModule* checkpoints = nullptr;
    CarCollisionModule* collisions = nullptr;
    CollisionDetector* detector = nullptr;
    Runtime::Collider* wall = nullptr; // tagged "Obstacle", out of the car's way
    Runtime::Collider* carCollider = nullptr;
    // Two checkpoints of the level: one marked to give driving points, one not.
    CheckPointTrigger* pointGate = nullptr;
    CheckPointTrigger* plainGate = nullptr;

    NitroTestCar()
    {
        // The input system is added before the keyboard, which registers with it as a device.
        engine.AddSystem<Runtime::InputSystem>();
        engine.AddSystem<Runtime::PhysicsSystem>();
        keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>("TestKeyboard");
    }
    // The destructor body runs before any member is destroyed, so the engine and its input system
    // are still there when the device is removed.
    ~NitroTestCar() { Runtime::InputSystem::RemoveDevice(*keyboard); }

    // Builds the car; `fill` may add activity controllers (or anything else) before Initialize.
    void Build(const Params& params = Params{},
               const std::function<void(NitroTestCar&)>& beforeInitialize = nullptr)
    {
        // The level comes first, so the checkpoint manager is in the container before the modules
        // are initialized with it.
        BuildLevel();
        root = &scene.CreateGameObject("Car");
        body = &root->AddComponent<Runtime::Rigidbody>();
        // There is no ground under the car, so with gravity it would fall and its velocity would
        // no longer be the one a test sets.
        body->SetUseGravity(false);
        controller = &root->AddComponent<ModulesController>();
        input = &root->AddComponent<InputModule>();
        nitro = &root->AddComponent<CarNitroModule>();
        points = &root->AddComponent<DrivingPointsModule>();
        drifting = &root->AddComponent<CarDriftingModule>();
        checkpoints = &root->AddComponent<CarCheckpointsModule>();
        carCollider = &root->AddComponent<Runtime::BoxCollider>();
        // The tag matches the wall made in BuildLevel, so Hit reports a collision with an
        // obstacle.
        detector = &root->AddComponent<CollisionDetector>(std::vector<std::string>{"Obstacle"});
        collisions = &root->AddComponent<CarCollisionModule>();
        collisions->SetDetector(*detector);
        collisions->SetColliderTransform(root->GetTransform());
        // A child at the car's own position and rotation, so it turns with the car. Tests read the
        // heading from it and set velocities relative to it.
        Runtime::GameObject& forward = scene.CreateGameObject("Forward");
        forward.GetTransform().SetParent(&root->GetTransform(), false);
        heading = &forward.GetTransform();
        drifting->SetUp(*body, *heading);

        // Runs after the modules have been added to the object, so that it can find them.
        controller->FindModules();
        nitro->AccelerationForce = params.Acceleration;
        nitro->SetFuelConsumption(params.Consumption);
        nitro->SetFuelRegeneration(params.Regeneration);
        nitro->SetNitroPerBottle(params.PerBottle);
        nitro->SetFuelPerDrivingPoint(params.PerDrivingPoint);
        // The maximum is set before the value because a write is clamped to the current maximum;
        // the other way round, a large StartFuel could be cut to the old limit.
        nitro->Fuel().SetMaxValue(params.Capacity);
        nitro->Fuel().SetValue(params.StartFuel);
        nitro->SetNitroDuration(params.Duration);
        points->SetComboDuration(params.ComboDuration);
        points->PointsDiscardThreshold = params.PointsDiscardThreshold;
        points->MultiplierIncrement = params.MultiplierIncrement;
        points->MaxMultiplier = params.MaxMultiplier;

        // Filled before Initialize, which hands the container to the modules.
        container->Set(race);
        container->Set(*nitro);
        container->Set(*points);
        container->Set(*drifting);
        container->Set(*checkpoints);
        // Set before the callback, so a test can replace the starting velocity there, as the drift
        // cases do.
        body->SetVelocity(heading->Forward() * params.StartSpeed);
        if (beforeInitialize)
            beforeInitialize(*this);
        controller->Initialize(container);
        controller->Play();
    }

    void BuildLevel()
    {
        auto& manager = scene.CreateGameObject("Level").AddComponent<CheckPointsManager>();
        auto gate = [this](const char* name, bool givesPoints) -> CheckPointTrigger&
        {
            Runtime::GameObject& gateObject = scene.CreateGameObject(name);
            // About 50 s ahead of a car leaving the origin at the default speed, so short tests do
            // not run into a gate by accident. Tests trigger the gates by calling them directly.
            gateObject.GetTransform().SetPosition(Runtime::Vector3(0.0f, 0.0f, 500.0f));
            gateObject.AddComponent<Runtime::BoxCollider>().SetIsTrigger(true);
            // The last argument is the one that differs between the two gates and marks a
            // checkpoint as giving points.
            return gateObject.AddComponent<CheckPointTrigger>(false, true, false, givesPoints);
        };
        pointGate = &gate("PointGate", true);
        plainGate = &gate("PlainGate", false);
        manager.triggersOrder = {Runtime::Ref<CheckPointTrigger>(*pointGate),
                                 Runtime::Ref<CheckPointTrigger>(*plainGate)};
        // Called once the trigger order is filled in.
        manager.Initialize();
        container->Set(manager);

        Runtime::GameObject& wallObject = scene.CreateGameObject("Wall");
        wallObject.SetTag("Obstacle");
        wallObject.GetTransform().SetPosition(Runtime::Vector3(0.0f, 0.0f, -500.0f));
        wall = &wallObject.AddComponent<Runtime::BoxCollider>();
    }

    // A hit on the wall with the given impulse magnitude (N·s), and the contact's end.
    void Hit(float impulse)
    {
        // The collision is built by hand and passed straight to the detector, so it takes effect
        // at once, without a physics step.
        Runtime::Collision collision;
        collision.collider = wall;
        collision.gameObject = &wall->GetGameObject();
        // The direction has length 1, since 0.36 + 0.64 = 1, so the magnitude equals the argument:
        // 5000 gives (3000, 0, −4000).
        collision.impulse = Runtime::Vector3(0.6f, 0.0f, -0.8f) * impulse;
        detector->OnCollisionEnter(collision);
        collision.impulse = Runtime::Vector3::Zero();
        detector->OnCollisionExit(collision);
    }

    void Frames(int count) { engine.RunFrames(count); }
    // Whole frames covering `seconds`.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int64_t>(std::lround(seconds / FrameTime))); }

    // One press of "Boost", read by the next frame.
    void PressBoost()
    {
        // The key is held for one frame and up for the next, so a following call is a new press.
        // Callers must count these two frames, about 0.033 s, in their timing.
        keyboard->Press("space");
        Frames(1);
        keyboard->Release("space");
        Frames(1);
    }
};
