// One fixed step of a race-like scene: a 1200 kg car body (box collider on a child) riding on four
// suspension rays over a 20 000-triangle track mesh.

#include "bench/support/CountingAllocator.h"
#include "bench/support/WavyGround.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/MeshCollider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Runtime;

namespace
{

constexpr int Cells = 100; // 100 x 100 quads = 20 000 triangles
constexpr float Size = 400.0f;

// Each benchmark builds its own scene, so the mesh is made again per run, outside the timed loops.
std::shared_ptr<CollisionMesh> Track()
{
    return WavyGround(Cells, Size, 0.3f);
}

// The engine is declared first because members are built in that order and the next initialiser
// creates the scene. car and wheels only point at components made in that scene; nothing here
// deletes them.
struct RaceScene
{
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
    Scene& scene = SceneManager::CreateScene("Bench");
    Rigidbody* car = nullptr;
    Transform* wheels[4] = {};

    RaceScene()
    {
        scene.CreateGameObject("track").AddComponent<MeshCollider>(Track());
        GameObject& root = scene.CreateGameObject("car");
        root.GetTransform().SetPosition({0.0f, 0.8f, -100.0f});
        GameObject& body = scene.CreateGameObject("collider");
        body.GetTransform().SetParent(&root.GetTransform(), false);
        body.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        body.AddComponent<BoxCollider>(Vector3(1.8f, 0.8f, 4.2f));
        const Vector3 corners[4] = {
            {-0.8f, 0.0f, 1.4f}, {0.8f, 0.0f, 1.4f}, {-0.8f, 0.0f, -1.4f}, {0.8f, 0.0f, -1.4f}};
        for (int i = 0; i < 4; ++i)
        {
            GameObject& wheel = scene.CreateGameObject("wheel");
            wheel.GetTransform().SetParent(&root.GetTransform(), false);
            wheel.GetTransform().SetLocalPosition(corners[i]);
            wheels[i] = &wheel.GetTransform();
        }
        car = &root.AddComponent<Rigidbody>();
        car->SetMass(1200.0f);
        car->SetCenterOfMass({0.0f, 0.2f, 0.0f});
        car->SetVelocity({30.0f, 0.0f, 0.0f});
    }

    // What the suspension does each step: a ray per wheel and a spring force at the wheel.
    void Suspension()
    {
        for (Transform* wheel : wheels)
        {
            RaycastHit hit;
            const Vector3 down = -wheel->Up();
            if (Physics::Raycast(wheel->Position(), down, hit, 1.0f))
            {
                const Vector3 up = wheel->Up();
                // The spring is at rest with the ground 0.5 below the wheel. At 0.4 with no
                // vertical speed the force is 0.1 * 60000 = 6000, and sinking at 0.2 adds 0.2 *
                // 5000 = 1000. Between 0.5 and the ray's limit of 1.0 the compression is negative,
                // so the spring pulls down.
                const float compression = 0.5f - hit.distance;
                const float speed = Vector3::Dot(car->GetPointVelocity(wheel->Position()), up);
                car->AddForceAtPosition(up * (compression * 60000.0f - speed * 5000.0f), wheel->Position());
            }
        }
        // Hold a circle of 100 m radius so the car stays on the track.
        const Vector3 spin = car->AngularVelocity();
        // A speed of 30 on a radius of 100 gives 0.3 rad/s. Only the yaw is forced; x and z keep
        // what the springs gave them.
        car->SetAngularVelocity({spin.x, -0.3f, spin.z});
        // The vertical speed is carried over so that gravity and the springs still decide the
        // height.
        car->SetVelocity(car->GetTransform().Forward() * 30.0f + Vector3(0.0f, car->Velocity().y, 0.0f));
    }
};

void BM_FixedStepWithCarAndTrack(benchmark::State& state)
{
    RaceScene race;
    // From z = -100 heading along +x, the negative yaw rate bends the car towards +z, so the
    // circle is centred on the origin.
    race.car->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Fifty steps of 0.02 s give the car one second to settle before allocations are counted and
    // timing starts.
    for (int i = 0; i < 50; ++i)
    {
        race.Suspension();
        Physics::Simulate(0.02f);
    }
    const long long before = AllocationCount();
    for (auto _ : state)
    {
        race.Suspension();
        Physics::Simulate(0.02f);
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // Sanity: the car still rides on the track (about 0.5 m of suspension above it).
    state.counters["height"] = race.car->GetTransform().Position().y;
    // A lap takes 2 pi / 0.3, about 21 s or 1047 steps, so x swings between roughly -100 and 100
    // with the number of steps run.
    state.counters["x"] = race.car->GetTransform().Position().x;
}
BENCHMARK(BM_FixedStepWithCarAndTrack)->Unit(benchmark::kMicrosecond);

void BM_FourRaycastsOnTrack(benchmark::State& state)
{
    RaceScene race;
    // This step stays outside the timing. The loop itself never steps, so each pass casts the same
    // four rays.
    Physics::Simulate(0.02f);
    for (auto _ : state)
    {
        for (Transform* wheel : race.wheels)
        {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(wheel->Position(), {0.0f, -1.0f, 0.0f}, hit, 1.0f));
        }
    }
}
BENCHMARK(BM_FourRaycastsOnTrack)->Unit(benchmark::kMicrosecond);

void BM_StepOnly(benchmark::State& state)
{
    RaceScene race;
    // With gravity off and no Suspension() call, the step is measured without rays or spring
    // forces.
    race.car->SetUseGravity(false);
    race.car->GetTransform().SetPosition({0.0f, 0.9f, -100.0f});
    for (auto _ : state)
    {
        // Drops the constructor's speed of 30 on the first pass and whatever a step leaves later,
        // so the car does not wander off.
        race.car->SetVelocity({0.0f, 0.0f, 0.0f});
        Physics::Simulate(0.02f);
    }
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
