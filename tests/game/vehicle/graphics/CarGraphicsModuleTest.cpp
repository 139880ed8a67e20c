// The graphics module on a small car of real parts: modules, container, input, the content's car
// models and the look template.

#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "content/templates/CarGraphicsTemplate.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/BrakeLightsModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/physics/Rigidbody.h"
#include "tests/game/vehicle/graphics/GraphicsTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Runs the graphics module on a minimal car and checks what it announces when a car or skin is
// shown, how the brake lights follow the keys, and what carries the body with and without the
// gimbal. The fixture adds all modules and fills the container before it initializes the
// controller. Each test then hands over a car with SetCarData, and listens to the module's events
// or runs frames to see the effect.
class CarGraphicsModuleTest : public ::testing::Test
{
protected:
    // The choice is a constructor argument because the module is both added and initialized in
    // here; a derived fixture could not change it afterwards in time.
    explicit CarGraphicsModuleTest(bool useGimbal = true)
    {
        // The input system goes in before the keyboard is registered with it.
        engine.AddSystem<Runtime::InputSystem>();
        keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>();
        car.AddComponent<Runtime::Rigidbody>().SetUseGravity(false);
        car.AddComponent<ModulesController>();
        car.AddComponent<InputModule>();
        body.GetTransform().SetParent(&car.GetTransform(), false);
        // The body gets this component whatever useGimbal says; without the gimbal, the module
        // itself has to remove it.
        body.AddComponent<CarInverseGimbal>();
        graphics = &AddCarGraphics(car, body, useGimbal);
        car.AddComponent<BrakeLightsModule>();
        // Race and database must be in the container before Initialize passes it to the modules.
        container->Set(race);
        container->Set(GraphicsTest::Database());
        car.GetComponent<ModulesController>()->Initialize(container);
    }
    // Devices are registered through static calls, so the keyboard is removed here instead of
    // being left for the next test. The engine member is still alive while this body runs.
    ~CarGraphicsModuleTest() override { Runtime::InputSystem::RemoveAllDevices(); }

    // A fixed frame time keeps the runs repeatable: RunFrames(2) is always 1/30 s of game time.
    // The engine comes first because the scene and objects below are created in it.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Graphics");
    Runtime::GameObject& car = scene.CreateGameObject("Car");
    Runtime::GameObject& body = scene.CreateGameObject("Body");
    CarGraphicsModule* graphics = nullptr;
    std::shared_ptr<Race> race = std::make_shared<Race>();
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::shared_ptr<Runtime::VirtualKeyboard> keyboard;
};

TEST_F(CarGraphicsModuleTest, SetCarDataShowsTheCarThenTellsNozzlesBrakeLightsAndCarDataInOrder)
{
    // Each handler appends its name, so the vector records the order of the events as well as
    // their number. A repeated event would add an entry and fail the comparison.
    std::vector<std::string> order;
    auto carData = GraphicsTest::Car();
    graphics->OnCarNozzleControllerChanged.Subscribe(
        [&]
        {
            order.push_back("nozzles");
            EXPECT_TRUE(graphics->BrakeLights && graphics->CarNozzlesController())
                << "the model's parts are found before anyone is told";
        });
    graphics->OnBrakeLightsChanged.Subscribe([&] { order.push_back("brake lights"); });
    graphics->OnCarDataChanged.Subscribe(
        [&](const std::shared_ptr<Montaro::Models::Application::CarData>& shown)
        {
            order.push_back("car data");
            EXPECT_EQ(shown, carData);
        });
    graphics->SetCarData(carData);
    EXPECT_EQ(order, (std::vector<std::string>{"nozzles", "brake lights", "car data"}));
    EXPECT_EQ(graphics->Presenter()->CarData(), carData);

    // The gimbal carries the body, starting where the car is; after a reset it snaps back.
    CarInverseGimbal* gimbal = graphics->Gimbal();
    ASSERT_NE(gimbal, nullptr);
    EXPECT_TRUE(gimbal->IsInitialized());
    EXPECT_EQ(body.GetTransform().Parent(), gimbal->Gimbal());
    // The car is moved without running a frame, so the gimbal can only reach the new position
    // through the reset call.
    car.GetTransform().SetPosition({5, 0, 20});
    graphics->ResetPositionAndRotation();
    EXPECT_EQ(gimbal->Gimbal()->Position(), Runtime::Vector3(5, 0, 20));
}

TEST_F(CarGraphicsModuleTest, ASkinChangeHandsOverTheNewModelsBrakeLightsAndThrusters)
{
    graphics->SetCarData(GraphicsTest::Car());
    BrakeLights* firstLights = graphics->BrakeLights.Get();
    CarNozzlesController* firstNozzles = graphics->CarNozzlesController();
    // Counting starts after the first SetCarData, so the two expected calls, one per event, come
    // from the skin change alone.
    int told = 0;
    graphics->OnBrakeLightsChanged.Subscribe([&] { ++told; });
    graphics->OnCarNozzleControllerChanged.Subscribe([&] { ++told; });
    graphics->Presenter()->CarData()->Graphics->SetSkinID(1);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(graphics->BrakeLights && graphics->CarNozzlesController());
    EXPECT_NE(graphics->BrakeLights.Get(), firstLights);
    EXPECT_NE(graphics->CarNozzlesController(), firstNozzles);
}

TEST_F(CarGraphicsModuleTest, BrakeLightsGlowWhileBrakingAndAreTouchedOnlyOnAChange)
{
    graphics->SetCarData(GraphicsTest::Car());
    // The renderer belongs to the shown model, so it can be fetched only after SetCarData.
    Runtime::MeshRenderer& glow = *graphics->BrakeLights->Renderers().at(0);
    race->Start();
    EXPECT_FALSE(glow.Enabled());
    keyboard->Press("s");
    engine.RunFrames(2);
    EXPECT_TRUE(glow.Enabled());
    // Still braking: the module leaves the renderer alone.
    glow.SetEnabled(false);
    // The glow was switched off by hand as a marker: a module that wrote the state on every frame
    // would have it on again after these two.
    engine.RunFrames(2);
    EXPECT_FALSE(glow.Enabled());
    keyboard->Release("s");
    keyboard->Press("w");
    engine.RunFrames(2);
    // Asks the lights for their own state, because the renderer is already off by hand and would
    // prove nothing.
    EXPECT_FALSE(graphics->BrakeLights->LightsOn());
    keyboard->Release("w");
    // Braking anew is a change, so the module has to write to the renderer again and undo the
    // manual switch-off.
    keyboard->Press("s");
    engine.RunFrames(2);
    EXPECT_TRUE(glow.Enabled());
}

class GhostGraphicsModuleTest : public CarGraphicsModuleTest
{
protected:
    GhostGraphicsModuleTest() : CarGraphicsModuleTest(false) {}
};

TEST_F(GhostGraphicsModuleTest, WithoutTheGimbalTheBodyStaysOnTheCarAndTheGimbalGoes)
{
    // Starts the body off centre, so that the zero position checked below must have been set by
    // the module.
    body.GetTransform().SetLocalPosition({0, 0.3f, 0});
    graphics->SetCarData(GraphicsTest::Car());
    // The gimbal component is looked up only after a frame, which gives its removal time to
    // finish.
    engine.RunFrames(1);
    EXPECT_EQ(body.GetComponent<CarInverseGimbal>(), nullptr);
    EXPECT_EQ(body.GetTransform().Parent(), &car.GetTransform());
    EXPECT_EQ(body.GetTransform().LocalPosition(), Runtime::Vector3::Zero());
    EXPECT_EQ(graphics->Gimbal(), nullptr);
}

} // namespace
