/*
 * Runs a PhysicsWorld on its own, with small scenes whose expected results can be worked out by
 * hand. Each test fills a fresh world with static colliders and bodies, advances it in steps of
 * Dt, and then reads poses, velocities, ray hits or the event list. Events pile up over the steps
 * until the caller clears them, so counts cover the whole run unless a test clears first.
 * Colliders and bodies are tagged with the address of a local Owner, and hits and events are
 * matched against that address.
 */
#include "runtime/physics/detail/PhysicsWorld.h"
#include "tests/support/GridGround.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Runtime;
using namespace Runtime::detail;

namespace
{

// Stands in for a game component: the tests compare its address, not its contents, so every
// participant needs its own instance.
struct Owner
{
    const char* name;
};

constexpr float Dt = 0.02f;

// The size is the full edge length, not half of it: a box of height 1 rests with its centre at
// 0.5.
ColliderDesc Box(Vector3 size, int layer = 0, bool trigger = false)
{
    ColliderDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.layer = layer;
    d.isTrigger = trigger;
    return d;
}

ColliderDesc MeshDesc(std::shared_ptr<const MeshData> mesh)
{
    ColliderDesc d;
    d.type = ShapeType::Mesh;
    d.mesh = std::move(mesh);
    return d;
}

// The body goes in first because the collider needs its id. Only the body's id is returned, so a
// caller cannot later remove the collider alone.
PhysicsWorld::Id AddBoxBody(PhysicsWorld& world, Owner& owner, Vector3 position, Vector3 size, float mass,
                            bool gravity = true)
{
    BodyDesc body;
    body.mass = mass;
    body.useGravity = gravity;
    const PhysicsWorld::Id id = world.AddBody(&owner, body, {position, Quaternion::Identity()});
    world.AddCollider(&owner, Box(size), {position, Quaternion::Identity()}, id, {});
    return id;
}

// Looks at everything gathered since the last clear, not just the latest step.
int Count(const std::vector<ContactEvent>& events, ContactEventType type)
{
    int n = 0;
    for (const ContactEvent& e : events)
    {
        n += e.type == type ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(PhysicsWorld, BoxFallingOntoMeshComesToRestOnIt)
{
    PhysicsWorld world;
    Owner ground{"ground"};
    Owner box{"box"};
    world.AddCollider(&ground, MeshDesc(TestSupport::GridGround(20.0f, 4)), {}, PhysicsWorld::None, {});
    const auto body = AddBoxBody(world, box, {0.3f, 3.0f, -0.2f}, {1.0f, 1.0f, 1.0f}, 5.0f);
    // The box's underside starts 2.5 above the ground, and 200 steps are 4 simulated seconds,
    // which leaves time to land and settle.
    for (int i = 0; i < 200; ++i)
    {
        world.Step(Dt);
    }
    const Pose pose = world.BodyPose(body);
    // Half the box's height above a ground at y = 0.
    EXPECT_NEAR(pose.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(pose.position.x, 0.3f, 0.01f);
    EXPECT_LT(world.Velocity(body).Magnitude(), 0.05f);
    // One enter and no exit means the contact held while the box settled; a bounce or flickering
    // contact would add further pairs.
    EXPECT_EQ(Count(world.Events(), ContactEventType::CollisionEnter), 1);
    EXPECT_EQ(Count(world.Events(), ContactEventType::CollisionExit), 0);
}

TEST(PhysicsWorld, ForceModesChangeVelocityAsExpectedInOneStep)
{
    // Force and Impulse are divided by the mass, and Force and Acceleration are scaled by the
    // step. That gives 0.1, 0.2, 5 and 10 units per second in the order listed.
    struct Case
    {
        ForceKind kind;
        float expected;
    };
    // mass 2 kg, 10 units along x, dt 0.02 s
    const Case cases[] = {{ForceKind::Force, 10.0f / 2.0f * Dt},
                          {ForceKind::Acceleration, 10.0f * Dt},
                          {ForceKind::Impulse, 10.0f / 2.0f},
                          {ForceKind::VelocityChange, 10.0f}};
    for (const Case& c : cases)
    {
        PhysicsWorld world;
        Owner owner{"body"};
        const auto id = AddBoxBody(world, owner, {0, 5, 0}, {1, 1, 1}, 2.0f, false);
        world.AddForce(id, {10.0f, 0.0f, 0.0f}, c.kind);
        EXPECT_EQ(world.Velocity(id).x, 0.0f) << "forces act at the step, not at once";
        world.Step(Dt);
        EXPECT_NEAR(world.Velocity(id).x, c.expected, 1e-4f) << static_cast<int>(c.kind);
        // The position moves with the velocity already updated in the same step: the impulse case
        // travels 5 * 0.02 = 0.1. Moving with the old velocity would leave it at 0.
        EXPECT_NEAR(world.BodyPose(id).position.x, c.expected * Dt, 1e-4f);
    }
}

TEST(PhysicsWorld, TorqueInAccelerationModeIgnoresInertiaAndIsCappedByMaxAngularVelocity)
{
    PhysicsWorld world;
    Owner owner{"car"};
    BodyDesc desc;
    desc.mass = 1200.0f;
    desc.useGravity = false;
    // Without drag the first step gives exactly 20 * 0.02 = 0.4 rad/s, so the tight tolerance
    // below can hold.
    desc.angularDrag = 0.0f;
    desc.maxAngularVelocity = 1.5f;
    const auto id = world.AddBody(&owner, desc, {});
    world.AddCollider(&owner, Box({2, 1, 4}), {}, id, {});
    world.AddTorque(id, {0.0f, 20.0f, 0.0f}, ForceKind::Acceleration);
    world.Step(Dt);
    EXPECT_NEAR(world.AngularVelocity(id).y, 20.0f * Dt, 1e-4f);
    // The torque lasts for one step and has to be added again each time. Uncapped, 21 steps would
    // reach 8.4 rad/s; the cap of 1.5 already bites in the fourth step.
    for (int i = 0; i < 20; ++i)
    {
        world.AddTorque(id, {0.0f, 20.0f, 0.0f}, ForceKind::Acceleration);
        world.Step(Dt);
    }
    EXPECT_NEAR(world.AngularVelocity(id).y, 1.5f, 1e-4f);
}

TEST(PhysicsWorld, CenterOfMassMovesTheBodyOriginAndForceAtPointVelocity)
{
    PhysicsWorld world;
    Owner owner{"body"};
    BodyDesc desc;
    desc.useGravity = false;
    // Keeps the centre set on the next line from being replaced by one derived from the collider,
    // which would sit at the box's middle.
    desc.automaticCenterOfMass = false;
    desc.centerOfMass = {0.0f, -0.5f, 0.0f};
    const auto id = world.AddBody(&owner, desc, {{1, 2, 3}, Quaternion::Identity()});
    world.AddCollider(&owner, Box({1, 1, 1}), {}, id, {});
    // The body's origin at y = 2 plus the local offset of -0.5 gives 1.5, while BodyPose still
    // reports the origin.
    EXPECT_EQ(world.WorldCenterOfMass(id), Vector3(1.0f, 1.5f, 3.0f));
    EXPECT_EQ(world.BodyPose(id).position, Vector3(1.0f, 2.0f, 3.0f));
    world.SetAngularVelocity(id, {0.0f, 1.0f, 0.0f});
    // The point lies 1 along z from the centre of mass, so the cross product (0, 1, 0) x (0, 0, 1)
    // gives a velocity of (1, 0, 0).
    const Vector3 v = world.PointVelocity(id, {1.0f, 1.5f, 4.0f});
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST(PhysicsWorld, RaycastReportsDistanceNormalOwnerAndHonoursLayersAndTriggers)
{
    PhysicsWorld world;
    Owner ground{"ground"};
    Owner wall{"wall"};
    Owner zone{"zone"};
    world.AddCollider(&ground, MeshDesc(TestSupport::GridGround(40.0f, 8)), {}, PhysicsWorld::None, {});
    // The wall is 1 thick around x = 5, so its near face is at 4.5. The trigger zone around x = 2
    // stands in front of it with its face at 1.5.
    world.AddCollider(&wall, Box({1, 4, 10}, 8), {{5, 2, 0}, Quaternion::Identity()}, PhysicsWorld::None, {});
    world.AddCollider(&zone, Box({1, 4, 10}, 0, true), {{2, 2, 0}, Quaternion::Identity()},
                      PhysicsWorld::None, {});

    RayHitInfo hit;
    // The direction has length 2 on purpose: the distance must still come back in world units, as
    // 1.5 and not 0.75.
    ASSERT_TRUE(world.Raycast({0, 1.5f, 0}, {0, -2, 0}, 10.0f, ~0u, true, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.collider, &ground);
    // A hit on a mesh also names the triangle; zero is a valid index.
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FALSE(world.Raycast({0, 1.5f, 0}, {0, -1, 0}, 1.0f, ~0u, true, hit)) << "ray too short";

    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, 20.0f, ~0u, true, hit));
    EXPECT_EQ(hit.collider, &zone);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // The same ray with triggers left out passes through the zone and reaches the wall. Its normal
    // points back towards the ray's origin.
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, 20.0f, ~0u, false, hit));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // A set bit in the mask lets that layer be hit. Clearing bit 8 removes the wall, and the
    // ground runs parallel to the ray, so nothing is left.
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {1, 0, 0}, 20.0f, ~(1u << 8), false, hit))
        << "wall layer masked out";

    std::vector<RayHitInfo> hits;
    world.RaycastAll({0, 1, 0}, {1, 0, 0}, 20.0f, ~0u, true, hits);
    ASSERT_EQ(hits.size(), 2u);
    // Nearest first; here that is also the reverse of the order in which the two were added.
    EXPECT_EQ(hits[0].collider, &zone);
    EXPECT_EQ(hits[1].collider, &wall);
}

TEST(PhysicsWorld, HeadOnHitReportsImpulseOfMassTimesSpeed)
{
    // Different gaps put the first contact in different phases of a step.
    for (const float gap : {0.05f, 0.11f, 0.17f, 0.013f})
    {
        PhysicsWorld world;
        Owner wall{"wall"};
        Owner car{"car"};
        world.AddCollider(&wall, Box({1, 3, 20}), {{0.5f, 0, 0}, Quaternion::Identity()}, PhysicsWorld::None,
                          {});
        // The wall's face is at x = 0 and the car reaches 1 ahead of its centre, so exactly the
        // gap lies between them. At 10 units per second a step covers 0.2, and a gap of 0.05
        // closes a quarter of the way through it.
        const auto id = AddBoxBody(world, car, {-1.0f - gap, 0, 0}, {2, 1.4f, 4}, 1200.0f, false);
        world.SetVelocity(id, {10, 0, 0});
        // Points into the world's own event list, so the loop has to stop before the next clear or
        // step once it is set.
        const ContactEvent* enter = nullptr;
        for (int i = 0; i < 20 && enter == nullptr; ++i)
        {
            world.Events().clear();
            world.Step(Dt);
            for (const ContactEvent& e : world.Events())
            {
                enter = e.type == ContactEventType::CollisionEnter ? &e : enter;
            }
        }
        ASSERT_NE(enter, nullptr);
        // The impulse is given as it acts on collider A. The test does not rely on which of the
        // two is A and flips the sign when the car is B.
        const float sign = enter->colliderA == &car ? 1.0f : -1.0f;
        // 1200 kg * 10 units per second = 12000, with a tenth allowed for how the solver splits
        // the hit over steps.
        EXPECT_NEAR(enter->impulse.Magnitude(), 12000.0f, 1200.0f) << "gap " << gap;
        EXPECT_LT(enter->impulse.x * sign, 0.0f) << "the wall pushes the car back";
        // This is the speed of approach before the hit; the velocity afterwards, checked below, is
        // close to zero.
        EXPECT_NEAR(enter->relativeVelocity.Magnitude(), 10.0f, 0.5f);
        ASSERT_GT(enter->contactCount, 0);
        EXPECT_NEAR(std::fabs(enter->contacts[0].normal.x), 1.0f, 1e-3f);
        EXPECT_NEAR(world.Velocity(id).x, 0.0f, 0.5f);
    }
}

TEST(PhysicsWorld, TriggerEntersAndExitsOnceAsABodyPassesThrough)
{
    PhysicsWorld world;
    Owner zone{"zone"};
    Owner ball{"ball"};
    world.AddCollider(&zone, Box({2, 2, 2}, 0, true), {}, PhysicsWorld::None, {});
    BodyDesc desc;
    desc.useGravity = false;
    const auto id = world.AddBody(&ball, desc, {{-4, 0, 0}, Quaternion::Identity()});
    ColliderDesc sphere;
    sphere.type = ShapeType::Sphere;
    sphere.radius = 0.5f;
    world.AddCollider(&ball, sphere, {}, id, {});
    world.SetVelocity(id, {8, 0, 0});
    // The ball covers 8 * 0.02 * 60 = 9.6, from -4 to 5.6. With its radius of 0.5 it overlaps the
    // zone while its centre is between -1.5 and 1.5, so the run contains both the entry and the
    // exit.
    for (int i = 0; i < 60; ++i)
    {
        world.Step(Dt);
    }
    EXPECT_EQ(Count(world.Events(), ContactEventType::TriggerEnter), 1);
    EXPECT_EQ(Count(world.Events(), ContactEventType::TriggerExit), 1);
    EXPECT_EQ(Count(world.Events(), ContactEventType::CollisionEnter), 0);
    EXPECT_NEAR(world.Velocity(id).x, 8.0f, 1e-4f) << "triggers do not push";
}

TEST(PhysicsWorld, KinematicBodyMovesThroughTriggersAndPushesDynamicBodies)
{
    PhysicsWorld world;
    Owner zone{"zone"};
    Owner mover{"mover"};
    Owner crate{"crate"};
    world.AddCollider(&zone, Box({1, 1, 1}, 0, true), {{3, 0, 0}, Quaternion::Identity()}, PhysicsWorld::None,
                      {});
    BodyDesc desc;
    desc.isKinematic = true;
    const auto id = world.AddBody(&mover, desc, {});
    world.AddCollider(&mover, Box({1, 1, 1}), {}, id, {});
    const auto crateId = AddBoxBody(world, crate, {6, 0, 0}, {1, 1, 1}, 1.0f, false);
    for (int i = 1; i <= 50; ++i)
    {
        // The target is set anew before each step and advances by 0.12, ending at x = 6. The mover
        // overlaps the zone from x = 2 to 4 and meets the crate at about x = 5.
        world.MoveBody(id, {{0.12f * i, 0, 0}, Quaternion::Identity()});
        world.Step(Dt);
    }
    EXPECT_NEAR(world.BodyPose(id).position.x, 6.0f, 1e-4f);
    EXPECT_EQ(Count(world.Events(), ContactEventType::TriggerEnter), 1);
    EXPECT_EQ(Count(world.Events(), ContactEventType::TriggerExit), 1);
    // The mover's front face ends at 6.5, well past the crate's starting near face at 5.5, so an
    // untouched crate would still be at 6.
    EXPECT_GT(world.BodyPose(crateId).position.x, 6.4f) << "the crate was pushed";
}

TEST(PhysicsWorld, LayerMatrixKeepsLayersApart)
{
    PhysicsWorld world;
    Owner ground{"ground"};
    Owner box{"box"};
    ColliderDesc floor = Box({20, 1, 20}, 3);
    world.AddCollider(&ground, floor, {{0, -0.5f, 0}, Quaternion::Identity()}, PhysicsWorld::None, {});
    // Box() gives layer 0 by default, so this pair covers the falling box and the floor. It is set
    // before the first step, before any contact can form.
    world.SetLayersCollide(0, 3, false);
    const auto id = AddBoxBody(world, box, {0, 1, 0}, {1, 1, 1}, 1.0f);
    for (int i = 0; i < 50; ++i)
    {
        world.Step(Dt);
    }
    // Had the floor held it, the box would rest at y = 0.5.
    EXPECT_LT(world.BodyPose(id).position.y, -1.0f) << "fell through the ignored layer";
    EXPECT_TRUE(world.Events().empty());
}

TEST(PhysicsWorld, RemovingATouchingColliderReportsExitAndBodiesLeaveTheWorld)
{
    PhysicsWorld world;
    Owner ground{"ground"};
    Owner box{"box"};
    const auto floor = world.AddCollider(&ground, Box({20, 1, 20}), {{0, -0.5f, 0}, Quaternion::Identity()},
                                         PhysicsWorld::None, {});
    const auto id = AddBoxBody(world, box, {0, 0.6f, 0}, {1, 1, 1}, 1.0f);
    // The box starts 0.1 above the floor, and 0.4 seconds are enough to land.
    for (int i = 0; i < 20; ++i)
    {
        world.Step(Dt);
    }
    ASSERT_EQ(Count(world.Events(), ContactEventType::CollisionEnter), 1);
    // Leaves the list empty so that what follows can only come from the removal. The exit is
    // reported by RemoveCollider itself, with no step in between.
    world.Events().clear();
    world.RemoveCollider(floor);
    ASSERT_EQ(world.Events().size(), 1u);
    EXPECT_EQ(world.Events()[0].type, ContactEventType::CollisionExit);
    world.RemoveBody(id);
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_EQ(world.ColliderCount(), 1u) << "the box's collider stays, as a static one";
    RayHitInfo hit;
    // The ray may still hit the box's leftover collider, so only a hit on the removed ground
    // counts as a failure.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, ~0u, true, hit) && hit.collider == &ground);
}

TEST(PhysicsWorld, IdenticalRunsGiveBitIdenticalResults)
{
    auto run = [](std::vector<float>& out)
    {
        PhysicsWorld world;
        Owner ground{"ground"};
        Owner boxes[5] = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
        world.AddCollider(&ground, MeshDesc(TestSupport::GridGround(30.0f, 10)), {}, PhysicsWorld::None, {});
        std::vector<PhysicsWorld::Id> ids;
        for (int i = 0; i < 5; ++i)
        {
            // The boxes are stacked 1.1 apart at a height of 1 and shifted sideways, with
            // different masses and spins, so they collide with each other as well as with the
            // ground.
            ids.push_back(
                AddBoxBody(world, boxes[i], {0.3f * i, 1.0f + 1.1f * i, 0.1f * i}, {1, 1, 1}, 1.0f + i));
            world.SetAngularVelocity(ids.back(), {0.5f * i, 1.0f, 0.0f});
        }
        for (int step = 0; step < 150; ++step)
        {
            world.AddForce(ids[0], {3.0f, 0.0f, 1.0f}, ForceKind::Force);
            world.Step(Dt);
        }
        for (const auto id : ids)
        {
            const Pose p = world.BodyPose(id);
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                                   p.rotation.z, p.rotation.w});
        }
    };
    std::vector<float> first;
    std::vector<float> second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    // Compares the raw bits, which is stricter than comparing floats: 0.0 and -0.0 would count as
    // different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsWorld, RayStartingInsideAShapeDoesNotHitIt)
{
    PhysicsWorld world;
    Owner zone{"zone"};
    Owner ground{"ground"};
    // Reaches from -5 to 5 on each axis, so the first ray starts inside it and meets the ground at
    // y = -3 before the box's far side.
    world.AddCollider(&zone, Box({10, 10, 10}, 0, true), {}, PhysicsWorld::None, {});
    world.AddCollider(&ground, MeshDesc(TestSupport::GridGround(40.0f, 4, {0.0f, -3.0f, 0.0f})), {},
                      PhysicsWorld::None, {});
    ColliderDesc ball;
    ball.type = ShapeType::Sphere;
    ball.radius = 1.0f;
    Owner sphere{"sphere"};
    world.AddCollider(&sphere, ball, {{8, 0, 0}, Quaternion::Identity()}, PhysicsWorld::None, {});
    RayHitInfo hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, -1, 0}, 10.0f, ~0u, true, hit));
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    // Starts inside the sphere, half a unit above its centre. Neither the surface behind it nor
    // the one it leaves through may be reported.
    ASSERT_TRUE(world.Raycast({8, 0.5f, 0}, {0, -1, 0}, 10.0f, ~0u, true, hit));
    EXPECT_EQ(hit.collider, &ground);
}
