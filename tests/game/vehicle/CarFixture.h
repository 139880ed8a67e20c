#pragma once

// A flat static ground and the player-car template, stepped headless with input and physics, with
// car parameter set 2 from the shipped table applied the way the race assembly applies it.

#include "content/templates/PlayerCarTemplate.h"
#include "content/tuning/PlayerCarTuning.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/models/application/CarParams.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "game/models/spreadsheets/Tables.h"
#include "game/race/Race.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/SimpleCarControls.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/physics/MeshCollider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "tests/support/GridGround.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace VehicleTest
{

// Parameter set 2 as the shipped CarParams sheet holds it.
inline Montaro::Models::Application::CarParams PlayerCarParams()
{
    using namespace Montaro::Models;
    std::ifstream file(TestSupport::SourceDir() / "content" / "SpreadsheetsData" /
                       std::string(GoogleSpreadsheets::Tables::CarParamsGid));
    std::stringstream text;
    text << file.rdbuf();
    GoogleSpreadsheets::Tables tables(true);
    tables.Parse(GoogleSpreadsheets::Tables::CarParamsGid, text.str());
    const auto* row = tables.CarParams->Find(Application::GameDesignDatabase::PlayerCarParamsID);
    if (!row)
        throw std::runtime_error("no car parameter set 2");
    return Application::ToModel<Application::CarParams>(*row);
}

inline void ApplyCarParams(SimpleCarControls& controls, const Montaro::Models::Application::CarParams& p)
{
    controls.SetAcceleration(p.Acceleration);
    controls.SetBrakeEfficiency(p.BrakeEfficiency);
    controls.SetMaxForwardSpeed(p.MaxSpeed / 3.6f);
    controls.SetMaxSteerSpeed(p.MaxSteerSpeed * 0.017453292f);
    controls.SetSteerForce(p.SteerForce);
    controls.SetSidewaysDragMultiplier(p.SidewaysDragMultiplier);
}

class CarFixture : public ::testing::Test
{
protected:
    CarFixture()
    {
        engine.AddSystem<Runtime::InputSystem>();
        engine.AddSystem<Runtime::PhysicsSystem>();
        keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>();
        gamepad = Runtime::InputSystem::AddDevice<Runtime::VirtualGamepad>();
    }
    ~CarFixture() override
    {
        Runtime::InputSystem::RemoveAllDevices();
        Runtime::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    }

    Runtime::GameObject& Ground(float size = 400.0f, int cells = 8, Runtime::Vector3 center = {})
    {
        Runtime::GameObject& ground = scene.CreateGameObject("Ground");
        ground.AddComponent<Runtime::MeshCollider>(TestSupport::GridGround(size, cells, center));
        return ground;
    }

    // The car resting on the ground at `position` (its root at the rest height above it), its modules
    // initialised with a container that holds the race.
    // `extend` may add modules to the car before they are found.
    Runtime::GameObject& Car(Runtime::Vector3 position = {0.0f, PlayerCarTuning::RestHeight, 0.0f},
                             Runtime::Quaternion rotation = Runtime::Quaternion::Identity(),
                             const std::function<void(Runtime::GameObject&)>& extend = {})
    {
        Runtime::GameObject& car = PlayerCarTemplate(scene, position, rotation);
        if (extend)
            extend(car);
        modules = car.GetComponent<ModulesController>();
        modules->FindModules();
        controls = car.GetComponent<SimpleCarControls>();
        input = car.GetComponent<InputModule>();
        body = car.GetComponent<Runtime::Rigidbody>();
        ApplyCarParams(*controls, PlayerCarParams());
        container->Set(race);
        modules->Initialize(container);
        return car;
    }

    // Lets the car take its first physics step (when it freezes) and then starts the race.
    void StartRace()
    {
        engine.RunFrames(1);
        race->Start();
    }

    float Speed() const { return body->Velocity().Magnitude(); }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("VehicleTest");
    std::shared_ptr<Runtime::VirtualKeyboard> keyboard;
    std::shared_ptr<Runtime::VirtualGamepad> gamepad;
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::shared_ptr<Race> race = std::make_shared<Race>();
    ModulesController* modules = nullptr;
    SimpleCarControls* controls = nullptr;
    InputModule* input = nullptr;
    Runtime::Rigidbody* body = nullptr;
};

} // namespace VehicleTest
