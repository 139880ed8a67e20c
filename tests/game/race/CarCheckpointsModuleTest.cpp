/*
 * Takes a car's checkpoint module through its life on a level with two triggers: a spawn point set
 * beforehand, initialisation, crossings with and without a subscriber, and deinitialisation. The
 * module is handed a container that holds the checkpoint manager, from whose settings the lap
 * count comes. Crossings are made by calling OnTriggerEnter directly, so no frame has to run.
 */
#include "game/race/CarCheckpointsModule.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/CheckPointTrigger.h"
#include "game/race/CheckPointsManager.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"

#include <gtest/gtest.h>

using namespace Runtime;

TEST(CarCheckpointsModuleTest, ReportsEveryCheckpointAsAResetPointAndStartsFromTheGivenOne)
{
    Engine engine(EngineOptions{.headless = true, .frameTime = 0.02});
    Scene& scene = SceneManager::CreateScene("Level");
    GameObject& level = scene.CreateGameObject("Level");
    auto& manager = level.AddComponent<CheckPointsManager>();
    manager.lapCount = 2;
    GameObject& lineObject = scene.CreateGameObject("Line");
    lineObject.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 5.0f));
    lineObject.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    lineObject.AddComponent<BoxCollider>().SetIsTrigger(true);
    // The flags are start, intermediate, finish and driving point, in that order. This is a
    // combined start and finish line that gives no driving point; the split below is the opposite
    // in all four.
    auto& line = lineObject.AddComponent<CheckPointTrigger>(true, false, true, false);
    GameObject& splitObject = scene.CreateGameObject("Split");
    splitObject.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& split = splitObject.AddComponent<CheckPointTrigger>(false, true, false, true);
    manager.triggersOrder = {Ref<CheckPointTrigger>(line), Ref<CheckPointTrigger>(split)};
    manager.Initialize();

    GameObject& car = scene.CreateGameObject("Car");
    auto& modules = car.AddComponent<ModulesController>();
    auto& checkpoints = car.AddComponent<CarCheckpointsModule>();
    auto& body = car.AddComponent<BoxCollider>(); // untagged: the module checks neither tag nor order
    auto container = std::make_shared<IOCContainer>();
    container->Set(manager);

    CheckpointInfo spawn;
    spawn.Position = Vector3(1.0f, 2.0f, 3.0f);
    spawn.IsResetPoint = true;
    // Set before Initialize, which must keep it: a car that resets before its first checkpoint
    // needs a place to go.
    checkpoints.SetCurrentCheckpoint(spawn);
    modules.Initialize(container);
    EXPECT_EQ(checkpoints.CurrentCheckpoint().Position, spawn.Position)
        << "a reset before any checkpoint goes to the spawn";
    EXPECT_EQ(checkpoints.LapCount(), 2);
    EXPECT_EQ(checkpoints.CurrentLap(), 1);

    // Nobody listens yet: nothing is raised, but the reset point follows the car.
    split.OnTriggerEnter(body);
    // The split is second in triggersOrder, yet its crossing counts before the line was ever
    // touched. The flag tells the two triggers apart, as the line is made without it.
    EXPECT_TRUE(checkpoints.CurrentCheckpoint().GiveDrivingPoint);

    std::vector<CheckpointInfo> reached;
    checkpoints.OnCheckpointReached.Subscribe([&](const CheckpointInfo& info) { reached.push_back(info); });
    line.OnTriggerEnter(body);
    // Exactly one entry: the split's crossing from before the subscription is not delivered
    // afterwards.
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].Position, Vector3(10.0f, 0.0f, 5.0f));
    // Rotations are compared by the angle between them, which allows for float rounding.
    EXPECT_LT(Quaternion::Angle(reached[0].Rotation, lineObject.GetTransform().Rotation()), 0.01f);
    EXPECT_TRUE(reached[0].IsResetPoint);
    EXPECT_TRUE(reached[0].IsFinish);
    EXPECT_FALSE(reached[0].GiveDrivingPoint);
    EXPECT_EQ(checkpoints.CurrentCheckpoint().Position, Vector3(10.0f, 0.0f, 5.0f));

    modules.Deinitialize();
    split.OnTriggerEnter(body);
    EXPECT_EQ(reached.size(), 1u) << "a deinitialised module no longer listens";
}
