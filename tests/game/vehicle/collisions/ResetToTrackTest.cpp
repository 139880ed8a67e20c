// The stuck check and the reset, with the player-car template: on flat ground with the check staged,
// and for real, driven into a wall of a shipped track.

#include "content/tracks/TrackBuilder.h"
#include "content/tracks/TrackData.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/CheckPointsManager.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "game/vehicle/collisions/ResetToTrackModule.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"
#include "tests/game/vehicle/CarFixture.h"

#include <fstream>
#include <sstream>

namespace
{
using Runtime::Quaternion;
using Runtime::Vector3;

class ResetToTrackTest : public VehicleTest::CarFixture
{
protected:
    ResetToTrackModule& Reset() { return *modules->GetModule<ResetToTrackModule>(); }
    CollisionDetector& Detector()
    {
        return *modules->GetModule<CarCollisionModule>()
                    ->ColliderTransform()
                    ->GetGameObject()
                    .GetComponent<CollisionDetector>();
    }

    // A car held still by the test, with a reset point at `resetPoint` when given.
    void StagedCar(const CheckpointInfo* resetPoint)
    {
        Ground();
        container->Set(scene.CreateGameObject("Checkpoints").AddComponent<CheckPointsManager>());
        Car({0.0f, PlayerCarTuning::RestHeight, 0.0f}, Quaternion::Identity(),
            [&](Runtime::GameObject& car)
            {
                auto& checkpoints = car.AddComponent<CarCheckpointsModule>();
                if (resetPoint)
                    checkpoints.SetCurrentCheckpoint(*resetPoint);
            });
        body->SetIsKinematic(true);
        Runtime::GameObject& wall = scene.CreateGameObject("Wall");
        wall.SetTag("Obstacle");
        wallCollider = &wall.AddComponent<Runtime::BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
    }

    Runtime::Collision WallHit() const
    {
        Runtime::Collision hit;
        hit.collider = wallCollider;
        hit.impulse = Vector3(3000.0f, 0.0f, 0.0f);
        return hit;
    }

    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Runtime::Collider* wallCollider = nullptr;
};

TEST_F(ResetToTrackTest, AStuckCarGoesBackToItsResetPointAndOneThatMovesIsWatchedOn)
{
    CheckpointInfo point;
    point.Position = Vector3(5.0f, 0.0f, 40.0f);
    point.Rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    point.IsResetPoint = true;
    StagedCar(&point);
    Runtime::Transform& car = body->GetTransform();
    EXPECT_TRUE(Reset().HasResetPoint())
        << "the checkpoint module's current checkpoint is the first reset point";

    struct Case
    {
        const char* what;
        float travel;      // m along x during the window
        float fromHeading; // degrees
        float toHeading;
        bool expectReset;
    };
    for (const Case c : {Case{"pressed against the wall, still", 0.0f, 10.0f, 10.0f, true},
                         Case{"within both limits", 0.45f, 10.0f, 38.0f, true},
                         Case{"slid 0.6 m along the wall", 0.6f, 10.0f, 10.0f, false},
                         Case{"turned 35 degrees", 0.0f, 10.0f, 45.0f, false},
                         Case{"turned from 359 to 1 degrees: raw angles", 0.0f, 359.0f, 1.0f, false}})
    {
        SCOPED_TRACE(c.what);
        car.SetPosition({0.0f, 1.0f, 0.0f});
        car.SetRotation(Quaternion::Euler(0.0f, c.fromHeading, 0.0f));
        Detector().OnCollisionEnter(WallHit());
        ASSERT_TRUE(Reset().IsChecking());
        // Move during the window, then hold still for the rest of it.
        engine.RunFrames(30);
        car.SetPosition({c.travel, 1.0f, 0.0f});
        car.SetRotation(Quaternion::Euler(0.0f, c.toHeading, 0.0f));
        engine.RunFrames(32);
        if (c.expectReset)
        {
            EXPECT_LT((car.Position() - (point.Position + Vector3(0.0f, 1.0f, 0.0f))).Magnitude(), 1e-3f);
            EXPECT_LT(Quaternion::Angle(car.Rotation(), point.Rotation), 0.1f);
            EXPECT_FALSE(Reset().IsChecking());
        }
        else
        {
            EXPECT_NEAR(car.Position().x, c.travel, 1e-4f) << "not put back";
            EXPECT_TRUE(Reset().IsChecking()) << "still in contact: watched again";
            // Now it stays put for a whole window: it is stuck.
            RunSeconds(1.05);
            EXPECT_LT((car.Position() - (point.Position + Vector3(0.0f, 1.0f, 0.0f))).Magnitude(), 1e-3f);
        }
        Detector().OnCollisionExit(WallHit());
    }

    // Out of contact after a window in which it moved: the watch ends without a reset.
    car.SetPosition({0.0f, 1.0f, 0.0f});
    Detector().OnCollisionEnter(WallHit());
    Detector().OnCollisionExit(WallHit());
    engine.RunFrames(30);
    car.SetPosition({3.0f, 1.0f, 0.0f});
    engine.RunFrames(32);
    EXPECT_FALSE(Reset().IsChecking());
    EXPECT_NEAR(car.Position().x, 3.0f, 1e-4f);
}

TEST_F(ResetToTrackTest, WithoutAnyResetPointAResetDoesNothing)
{
    StagedCar(nullptr);
    Runtime::Transform& car = body->GetTransform();
    car.SetPosition({2.0f, 1.0f, 3.0f});
    EXPECT_FALSE(Reset().HasResetPoint());
    Reset().ResetToTrack();
    EXPECT_EQ(car.Position(), Vector3(2.0f, 1.0f, 3.0f)) << "not moved to the origin with a zero rotation";
}

// The real thing: the template car on Canyon, driven into the left wall, comes back on its own.
class WallRunTest : public VehicleTest::CarFixture
{
protected:
    void SetUp() override
    {
        std::ifstream file(TestSupport::SourceDir() / "content" / "tracks" / "Canyon.json");
        std::stringstream text;
        text << file.rdbuf();
        auto data = TrackData::Parse(text.str());
        ASSERT_TRUE(data) << data.Error();
        TrackBuilder::Build(scene, data.Value());
        manager = Runtime::SceneManager::FindObjectOfType<CheckPointsManager>();
        ASSERT_NE(manager, nullptr);
        container->Set(*manager);
        manager->Initialize();
        Runtime::GameObject* spawnObject = Runtime::SceneManager::FindWithTag("Spawnpoint");
        ASSERT_NE(spawnObject, nullptr);
        spawn = &spawnObject->GetTransform();
    }

    // The car at `position` with the race assembly's start: the spawn point as its current checkpoint.
    void CarAt(Vector3 position, Quaternion rotation)
    {
        CheckpointInfo start;
        start.Position = spawn->Position();
        start.Rotation = spawn->Rotation();
        start.IsResetPoint = true;
        Car(position, rotation,
            [&](Runtime::GameObject& car)
            { car.AddComponent<CarCheckpointsModule>().SetCurrentCheckpoint(start); });
        StartRace();
    }

    // Frames until the car is put back (it jumps to `target`), or -1 within `seconds`.
    int FramesUntilPutBack(Vector3 target, double seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i)
        {
            const Vector3 before = body->GetTransform().Position();
            engine.RunFrames(1);
            const Vector3 after = body->GetTransform().Position();
            if ((after - before).Magnitude() > 3.0f && (after - target).Magnitude() < 0.5f)
                return i;
        }
        return -1;
    }

    CheckPointsManager* manager = nullptr;
    Runtime::Transform* spawn = nullptr;
};

TEST_F(WallRunTest, ACarDrivenIntoTheWallBeforeAnyCheckpointIsPutBackOnTheSpawnPoint)
{
    // Across the road at the grid, nose to the left wall.
    CarAt(spawn->Position(), spawn->Rotation() * Quaternion::Euler(0.0f, -90.0f, 0.0f));
    keyboard->Press("w");
    const Vector3 target = spawn->Position() + Vector3(0.0f, 1.0f, 0.0f);
    const int frames = FramesUntilPutBack(target, 8.0);
    EXPECT_GE(frames, 60) << "put back only after a whole window of being stuck";
    EXPECT_LT(Quaternion::Angle(body->GetTransform().Rotation(), spawn->Rotation()), 1.0f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.5f) << "at rest after the reset";
}

TEST_F(WallRunTest, ACarDrivenIntoTheWallAfterTheStartLineIsPutBackThere)
{
    CarAt(spawn->Position(), spawn->Rotation());
    keyboard->Press("w");
    const Runtime::Transform& line = manager->Triggers().front()->GetTransform();
    // Straight over the start line...
    for (int i = 0;
         i < 600 && Vector3::Dot(body->GetTransform().Position() - line.Position(), line.Forward()) < 6.0f;
         ++i)
        engine.RunFrames(1);
    ASSERT_GT(Vector3::Dot(body->GetTransform().Position() - line.Position(), line.Forward()), 6.0f);
    // ...then hard left into the wall, throttle held.
    keyboard->Press("a");
    const Vector3 target = line.Position() + Vector3(0.0f, 1.0f, 0.0f);
    const int frames = FramesUntilPutBack(target, 12.0);
    EXPECT_GE(frames, 60) << "never put back at the start line";
    EXPECT_LT(Quaternion::Angle(body->GetTransform().Rotation(), line.Rotation()), 1.0f);
}
} // namespace
