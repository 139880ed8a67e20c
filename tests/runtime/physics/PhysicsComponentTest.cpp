#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/MeshCollider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/physics/detail/PhysicsScene.h"
#include "tests/support/GridGround.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Runtime;

namespace
{

// Records every contact callback its object receives.
class Listener : public Component
{
public:
    struct Entry
    {
        std::string what;
        std::string other;
        float impulse = 0.0f;
        bool hasBody = false;
        int contacts = 0;
        Vector3 normal;
    };
    std::vector<Entry> entries;
    std::function<void(const Collision&)> onEnter;

    void OnCollisionEnter(const Collision& c) override
    {
        entries.push_back({"enter", c.collider->GetGameObject().Name(), c.impulse.Magnitude(),
                           c.rigidbody != nullptr, c.contactCount,
                           c.contactCount > 0 ? c.GetContact(0).normal : Vector3::Zero()});
        if (onEnter)
        {
            onEnter(c);
        }
    }
    void OnCollisionExit(const Collision& c) override
    {
        entries.push_back({"exit", c.collider->GetGameObject().Name()});
    }
    void OnTriggerEnter(Collider& other) override
    {
        entries.push_back({"trigger enter", other.GetGameObject().Name()});
    }
    void OnTriggerExit(Collider& other) override
    {
        entries.push_back({"trigger exit", other.GetGameObject().Name()});
    }

    int Count(const std::string& what) const
    {
        int n = 0;
        for (const Entry& e : entries)
        {
            n += e.what == what ? 1 : 0;
        }
        return n;
    }
};

class PhysicsTest : public ::testing::Test
{
protected:
    PhysicsTest() { engine.AddSystem<PhysicsSystem>(); }
    ~PhysicsTest() override { Physics::SetGravity({0.0f, -9.81f, 0.0f}); }

    GameObject& Ground()
    {
        GameObject& ground = scene.CreateGameObject("ground");
        ground.AddComponent<MeshCollider>(TestSupport::GridGround(60.0f, 6));
        return ground;
    }

    GameObject& Wall(Vector3 position, Vector3 size)
    {
        GameObject& wall = scene.CreateGameObject("wall");
        wall.SetTag("Obstacle");
        wall.GetTransform().SetPosition(position);
        wall.AddComponent<BoxCollider>(size);
        return wall;
    }

    // A car-like body: the Rigidbody on the root, its box collider on a child.
    Rigidbody& Car(Vector3 position)
    {
        GameObject& car = scene.CreateGameObject("car");
        car.GetTransform().SetPosition(position);
        GameObject& body = scene.CreateGameObject("carCollider");
        body.GetTransform().SetParent(&car.GetTransform(), false);
        body.AddComponent<BoxCollider>(Vector3(2.0f, 1.4f, 4.0f));
        Rigidbody& rb = car.AddComponent<Rigidbody>();
        rb.SetMass(1200.0f);
        return rb;
    }

    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
    Scene& scene = SceneManager::CreateScene("PhysicsTest");
};

} // namespace

TEST_F(PhysicsTest, BoxFallsOntoTheTrackMeshAndRestsOnIt)
{
    Ground();
    GameObject& box = scene.CreateGameObject("box");
    box.GetTransform().SetPosition({1.0f, 4.0f, 2.0f});
    box.AddComponent<BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
    Rigidbody& rb = box.AddComponent<Rigidbody>();
    Listener& listener = box.AddComponent<Listener>();
    engine.RunFrames(150);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(rb.Velocity().Magnitude(), 0.05f);
    ASSERT_EQ(listener.Count("enter"), 1);
    EXPECT_EQ(listener.entries[0].other, "ground");
    EXPECT_FALSE(listener.entries[0].hasBody);
    EXPECT_NEAR(listener.entries[0].normal.y, 1.0f, 1e-3f) << "normal points out of the ground";
}

TEST_F(PhysicsTest, CarHittingAWallReportsTheImpactToBothSides)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject& wall = Wall({0.0f, 0.0f, 10.0f}, {20.0f, 3.0f, 1.0f});
    Listener& wallListener = wall.AddComponent<Listener>();
    Rigidbody& car = Car({0.0f, 0.0f, 0.0f});
    GameObject& carCollider = car.GetTransform().GetChild(0).GetGameObject();
    Listener& colliderListener = carCollider.AddComponent<Listener>();
    Listener& rootListener = car.GetGameObject().AddComponent<Listener>();
    car.SetVelocity({0.0f, 0.0f, 10.0f});
    engine.RunFrames(60);

    ASSERT_EQ(colliderListener.Count("enter"), 1);
    ASSERT_EQ(rootListener.Count("enter"), 1) << "the body's object hears its colliders' contacts";
    ASSERT_EQ(wallListener.Count("enter"), 1);
    const Listener::Entry& hit = colliderListener.entries[0];
    EXPECT_EQ(hit.other, "wall");
    EXPECT_NEAR(hit.impulse, 12000.0f, 1200.0f) << "1200 kg stopped from 10 m/s";
    EXPECT_GT(hit.contacts, 0);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(wallListener.entries[0].other, "carCollider");
    EXPECT_TRUE(wallListener.entries[0].hasBody);
    EXPECT_NEAR(wallListener.entries[0].impulse, hit.impulse, 1e-3f);
    EXPECT_LT(car.GetTransform().Position().z, 8.1f);
}

TEST_F(PhysicsTest, RaycastSeesTagsLayersAndTriggersAsAsked)
{
    LayerMask::ResetLayerNames();
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Car"));
    Ground();
    Rigidbody& car = Car({0.0f, 0.7f, 0.0f});
    car.SetIsKinematic(true);
    car.GetTransform().GetChild(0).GetGameObject().SetLayer(8);
    GameObject& zone = scene.CreateGameObject("zone");
    zone.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    zone.AddComponent<BoxCollider>(Vector3(4.0f, 1.0f, 4.0f)).SetIsTrigger(true);
    engine.RunFrames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "zone");
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "carCollider");
    EXPECT_EQ(hit.rigidbody, &car);
    EXPECT_EQ(hit.transform, &car.GetTransform());
    EXPECT_NEAR(hit.distance, 10.0f - 1.4f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit,
                                 ~LayerMask::GetMask({"Car"}), QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(hit.collider->CompareTag("Untagged"));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));

    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "carCollider");
    Physics::SetQueriesHitTriggers(true);
    // One hit per collider, nearest first, even where the ray meets several triangles of the mesh.
    const std::vector<RaycastHit> all = Physics::RaycastAll({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->GetGameObject().Name(), "zone");
    EXPECT_EQ(all[2].collider->GetGameObject().Name(), "ground");
    LayerMask::ResetLayerNames();
}

// A body's rays about its surroundings pass through it, its trigger followers included, and see
// every other body as before.
TEST_F(PhysicsTest, RaycastIgnoringABodySeesThroughOnlyThatBody)
{
    Ground();
    Rigidbody& lower = Car({0.0f, 0.7f, 0.0f});
    Rigidbody& upper = Car({0.0f, 3.7f, 0.0f});
    lower.SetIsKinematic(true);
    upper.SetIsKinematic(true);
    GameObject& aura = scene.CreateGameObject("aura");
    aura.GetTransform().SetParent(&upper.GetTransform(), false);
    aura.AddComponent<BoxCollider>(Vector3(4.0f, 4.0f, 6.0f)).SetIsTrigger(true);
    engine.RunFrames(1);

    const Vector3 from{0.0f, 10.0f, 0.0f}, down{0.0f, -1.0f, 0.0f};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "aura");
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide, &upper));
    EXPECT_EQ(hit.rigidbody, &lower);
    EXPECT_NEAR(hit.distance, 10.0f - 1.4f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore, &lower));
    EXPECT_EQ(hit.rigidbody, &upper);
    ASSERT_TRUE(Physics::Raycast({0.0f, 2.0f, 0.0f}, down, hit, 20.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore, &lower));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "ground");
}

TEST_F(PhysicsTest, TriggerVolumeReportsEnterAndExitOnceEach)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject& gate = scene.CreateGameObject("gate");
    gate.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    gate.AddComponent<BoxCollider>(Vector3(10.0f, 4.0f, 0.5f)).SetIsTrigger(true);
    Listener& gateListener = gate.AddComponent<Listener>();
    Rigidbody& car = Car({0.0f, 0.0f, 0.0f});
    Listener& carListener = car.GetGameObject().AddComponent<Listener>();
    car.SetVelocity({0.0f, 0.0f, 20.0f});
    engine.RunFrames(40);
    EXPECT_EQ(gateListener.Count("trigger enter"), 1);
    EXPECT_EQ(gateListener.Count("trigger exit"), 1);
    EXPECT_EQ(carListener.Count("trigger enter"), 1);
    EXPECT_EQ(carListener.Count("trigger exit"), 1);
    EXPECT_EQ(gateListener.entries[0].other, "carCollider");
    EXPECT_EQ(carListener.Count("enter"), 0) << "triggers never collide";
    EXPECT_NEAR(car.Velocity().z, 20.0f, 1e-3f);
}

TEST_F(PhysicsTest, TriggerOnTheCarMeetsTriggerRegionsOfTheTrack)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject& region = scene.CreateGameObject("speedStrip");
    region.GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
    region.AddComponent<BoxCollider>(Vector3(6.0f, 2.0f, 2.0f)).SetIsTrigger(true);
    Rigidbody& car = Car({0.0f, 0.0f, 0.0f});
    GameObject& detector = scene.CreateGameObject("regionDetector");
    detector.GetTransform().SetParent(&car.GetTransform(), false);
    detector.AddComponent<BoxCollider>(Vector3(2.2f, 1.6f, 4.4f)).SetIsTrigger(true);
    Listener& listener = detector.AddComponent<Listener>();
    car.SetVelocity({0.0f, 0.0f, 15.0f});
    engine.RunFrames(60);
    EXPECT_EQ(listener.Count("trigger enter"), 1);
    EXPECT_EQ(listener.Count("trigger exit"), 1);
    ASSERT_FALSE(listener.entries.empty());
    EXPECT_EQ(listener.entries[0].other, "speedStrip");
}

TEST_F(PhysicsTest, DeactivatingAndDestroyingTakeBodiesOutOfTheWorld)
{
    Ground();
    Rigidbody& car = Car({0.0f, 0.7f, 0.0f});
    GameObject& wall = Wall({0.0f, 0.0f, 2.3f}, {4.0f, 2.0f, 0.5f});
    Listener& carListener = car.GetGameObject().AddComponent<Listener>();
    auto& scenePhysics = detail::PhysicsScene::Get();
    engine.RunFrames(10);
    ASSERT_EQ(scenePhysics.BodyCount(), 1u);
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f));

    car.GetGameObject().SetActive(false);
    EXPECT_EQ(scenePhysics.BodyCount(), 0u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 10.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "ground") << "the car's collider left with it";

    car.GetGameObject().SetActive(true);
    EXPECT_EQ(scenePhysics.BodyCount(), 1u);
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 10.0f));
    EXPECT_EQ(hit.rigidbody, &car);

    // Pushed against the wall, then the wall goes: the car hears the contact end.
    car.SetVelocity({0.0f, 0.0f, 3.0f});
    engine.RunFrames(20);
    ASSERT_EQ(carListener.Count("enter"), 3) << "ground, ground again after reactivation, wall";
    Destroy(wall);
    engine.RunFrames(1);
    EXPECT_EQ(carListener.Count("exit"), 1);
    EXPECT_EQ(carListener.entries.back().other, "wall");

    Destroy(car.GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(scenePhysics.BodyCount(), 0u);
}

// A track region hidden and shown again (a bottle picked up, back next lap) keeps its record while
// hidden, yet meets nothing and no ray, and comes back where its object now is.
TEST_F(PhysicsTest, HiddenStaticColliderMeetsNothingAndReturnsWhereItNowIs)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject& region = scene.CreateGameObject("bottle");
    region.AddComponent<BoxCollider>(Vector3(20.0f, 2.0f, 2.0f)).SetIsTrigger(true);
    Rigidbody& car = Car({0.0f, 0.0f, 0.0f});
    Listener& listener = car.GetGameObject().AddComponent<Listener>();
    auto& scenePhysics = detail::PhysicsScene::Get();
    const auto hitsRegionAt = [](float z)
    {
        RaycastHit hit;
        return Physics::Raycast({8.0f, 5.0f, z}, Vector3::Down(), hit, 10.0f) &&
               hit.collider->GetGameObject().Name() == "bottle";
    };
    engine.RunFrames(3);
    ASSERT_EQ(listener.Count("trigger enter"), 1);
    ASSERT_TRUE(hitsRegionAt(0.0f));

    region.SetActive(false);
    EXPECT_EQ(listener.Count("trigger exit"), 1) << "hiding ends the overlap at once";
    EXPECT_EQ(scenePhysics.StaticColliderCount(), 0u);
    EXPECT_FALSE(hitsRegionAt(0.0f));
    engine.RunFrames(3);
    EXPECT_EQ(listener.Count("trigger enter"), 1) << "a hidden region meets nobody";

    region.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    region.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(scenePhysics.StaticColliderCount(), 1u);
    EXPECT_TRUE(hitsRegionAt(50.0f));
    EXPECT_FALSE(hitsRegionAt(0.0f));
    EXPECT_EQ(listener.Count("trigger enter"), 1);

    region.GetTransform().SetPosition(Vector3::Zero());
    engine.RunFrames(3);
    EXPECT_EQ(listener.Count("trigger enter"), 2) << "shown again where the car is, it meets the car";

    // Destroyed while hidden, it leaves nothing behind: the world empties with the car.
    region.SetActive(false);
    Destroy(region);
    Destroy(car.GetGameObject());
    engine.RunFrames(1);
    EXPECT_FALSE(scenePhysics.HasWorld());
}

TEST_F(PhysicsTest, CallbacksMayChangeTheWorld)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject& first = Wall({0.0f, 0.0f, 4.0f}, {6.0f, 3.0f, 0.5f});
    GameObject& second = Wall({0.0f, 0.0f, 4.0f}, {6.0f, 3.0f, 0.5f});
    second.SetName("second");
    Rigidbody& car = Car({0.0f, 0.0f, 0.0f});
    Listener& listener = car.GetGameObject().AddComponent<Listener>();
    // On the first hit, remove both walls and add a new collider.
    listener.onEnter = [&](const Collision&)
    {
        first.SetActive(false);
        second.GetComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        second.SetActive(false);
        GameObject& late = scene.CreateGameObject("late");
        late.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
        late.AddComponent<SphereCollider>();
        listener.onEnter = nullptr;
    };
    car.SetVelocity({0.0f, 0.0f, 10.0f});
    engine.RunFrames(30);
    EXPECT_GE(listener.Count("enter"), 1);
    EXPECT_EQ(listener.Count("enter") - listener.Count("exit"), 0) << "every contact that began has ended";
    car.SetVelocity({0.0f, 0.0f, 10.0f});
    engine.RunFrames(30);
    EXPECT_GT(car.GetTransform().Position().z, 6.0f) << "the walls are gone";
}

TEST_F(PhysicsTest, ForceModesAndKinematicFreeze)
{
    Physics::SetGravity(Vector3::Zero());
    Rigidbody& car = Car({0.0f, 0.0f, 0.0f});
    car.AddForce({0.0f, 0.0f, 1200.0f}, ForceMode::Force);
    car.AddRelativeForce({0.0f, 0.0f, 2.0f}, ForceMode::Acceleration);
    car.AddForce({0.0f, 0.0f, 1200.0f}, ForceMode::Impulse);
    car.AddForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(car.Velocity().z, 1.0f * 0.02f + 2.0f * 0.02f + 1.0f + 3.0f, 1e-4f);

    car.SetIsKinematic(true);
    const Vector3 frozen = car.GetTransform().Position();
    car.AddForce({0.0f, 0.0f, 1e6f});
    engine.RunFrames(10);
    EXPECT_EQ(car.GetTransform().Position(), frozen);
    car.SetIsKinematic(false);
    EXPECT_EQ(car.Velocity(), Vector3::Zero());
    car.SetAngularDrag(0.0f);
    car.AddRelativeTorque({0.0f, 1.0f, 0.0f}, ForceMode::Acceleration);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(car.AngularVelocity().y, 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody)
{
    Ground();
    Rigidbody& car = Car({0.0f, 0.7f, 0.0f});
    engine.RunFrames(5);
    car.GetTransform().SetPosition({10.0f, 0.7f, -5.0f});
    car.SetVelocity(Vector3::Zero());
    engine.RunFrames(1);
    EXPECT_NEAR(car.Position().x, 10.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.0f, 5.0f, -5.0f}, {0.0f, -1.0f, 0.0f}, hit, 10.0f));
    EXPECT_EQ(hit.rigidbody, &car);
    car.SetCenterOfMass({0.0f, -0.3f, 0.1f});
    EXPECT_NEAR(car.WorldCenterOfMass().y, car.GetTransform().Position().y - 0.3f, 1e-4f);
    EXPECT_NEAR(car.Position().x, 10.0f, 1e-3f) << "setting the centre of mass does not move the body";
}

TEST_F(PhysicsTest, KinematicMovePositionPushesAndFrozenAxesHold)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject& pusher = scene.CreateGameObject("pusher");
    pusher.AddComponent<BoxCollider>();
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    GameObject& crate = scene.CreateGameObject("crate");
    crate.GetTransform().SetPosition({2.0f, 0.2f, 0.0f});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    for (int i = 1; i <= 25; ++i)
    {
        kinematic.MovePosition({0.1f * i, 0.0f, 0.0f});
        Physics::Simulate(0.02f);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2.5f, 1e-4f) << "the transform follows the move";
    EXPECT_GT(crate.GetTransform().Position().x, 3.4f) << "pushed ahead of the pusher";
    EXPECT_EQ(crate.GetTransform().Position().y, 0.2f) << "frozen height";
    EXPECT_EQ(crate.GetTransform().Rotation(), Quaternion::Identity()) << "frozen rotation";
}

TEST(PhysicsDeterminism, TwoIdenticalRunsMatchBitForBit)
{
    auto run = []()
    {
        std::vector<float> out;
        Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
        engine.AddSystem<PhysicsSystem>();
        Scene& scene = SceneManager::CreateScene("Run");
        scene.CreateGameObject("ground").AddComponent<MeshCollider>(TestSupport::GridGround(40.0f, 8));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 4; ++i)
        {
            GameObject& box = scene.CreateGameObject("box");
            box.GetTransform().SetPosition({0.4f * i, 1.0f + 1.2f * i, -0.2f * i});
            box.GetTransform().SetEulerAngles({10.0f * i, 5.0f, 0.0f});
            box.AddComponent<BoxCollider>();
            bodies.push_back(&box.AddComponent<Rigidbody>());
        }
        engine.RunFrames(120);
        for (Rigidbody* body : bodies)
        {
            const Vector3 p = body->GetTransform().Position();
            const Quaternion q = body->GetTransform().Rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

// Each engine has its own physics scene: bodies, colliders, gravity and queries of one are not seen
// by another living beside it.
TEST(PhysicsSideBySide, EachEngineStepsAndQueriesOnlyItsOwnBodies)
{
    auto dropBox = [](Scene& scene)
    {
        GameObject& box = scene.CreateGameObject("box");
        box.GetTransform().SetPosition({1.0f, 4.0f, 2.0f});
        box.AddComponent<BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
        box.AddComponent<Rigidbody>();
        return Ref<Transform>(&box.GetTransform());
    };
    Engine first{EngineOptions{.headless = true, .frameTime = 0.02}};
    first.AddSystem<PhysicsSystem>();
    Scene& firstScene = SceneManager::CreateScene("First");
    firstScene.CreateGameObject("ground").AddComponent<MeshCollider>(TestSupport::GridGround(60.0f, 6));
    const Ref<Transform> firstBox = dropBox(firstScene);

    Engine second{EngineOptions{.headless = true, .frameTime = 0.02}};
    second.AddSystem<PhysicsSystem>();
    Physics::SetGravity(Vector3::Zero());
    const Ref<Transform> secondBox = dropBox(SceneManager::CreateScene("Second"));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({1.0f, 10.0f, 20.0f}, {0.0f, -1.0f, 0.0f}, hit)) << "no ground here";

    first.RunFrames(150);
    EXPECT_NEAR(firstBox->Position().y, 0.5f, 0.02f) << "fell onto its own ground";
    EXPECT_EQ(secondBox->Position().y, 4.0f) << "the other engine did not step";
    ASSERT_TRUE(Physics::Raycast({1.0f, 10.0f, 20.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "ground");
    EXPECT_EQ(Physics::Gravity().y, -9.81f);

    second.RunFrames(50);
    EXPECT_EQ(secondBox->Position().y, 4.0f) << "no gravity in its own scene";
    EXPECT_EQ(Physics::Gravity(), Vector3::Zero());
}
