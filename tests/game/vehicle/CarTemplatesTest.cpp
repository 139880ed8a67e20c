// What the race assembly, the graphics and the ghosts rely on in the two car templates.

#include "CarFixture.h"

#include "content/templates/GhostCarTemplate.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/CarSuspensionModule.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/SuspensionWheel.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "game/vehicle/graphics/CarGhostGraphicsModule.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "runtime/core/LayerMask.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Collider.h"
#include "runtime/platform/IHapticDevice.h"
#include "tests/support/RecordingVibrator.h"

using namespace VehicleTest;

// The tags, layers, child names and module lookups checked here are reached by name or type from
// elsewhere, so renaming one breaks its users at run time rather than at compile time.
TEST_F(CarFixture, PlayerCarTemplateHoldsTheModulesPointsAndAttachmentPoints)
{
    Runtime::GameObject& car = Car();
    const int carLayer = Runtime::LayerMask::NameToLayer("Car");
    // Stops here on an unknown layer name, since the layer comparisons below would then be made
    // against a meaningless negative number.
    ASSERT_GE(carLayer, 0);
    EXPECT_EQ(car.Tag(), "Player");
    EXPECT_EQ(car.Layer(), carLayer);
    EXPECT_FLOAT_EQ(body->Mass(), PlayerCarTuning::Mass);
    // The collider checked below bears the same tag, so this pins down which object a lookup by
    // tag hands back: the car itself.
    EXPECT_EQ(Runtime::SceneManager::FindWithTag("Player"), &car);

    auto colliders = car.GetComponentsInChildren<Runtime::Collider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->Tag(), "Player") << "checkpoints look for the player's collider";
    EXPECT_EQ(colliders[0]->GetGameObject().Layer(), carLayer);
    EXPECT_EQ(colliders[0]->AttachedRigidbody(), body);

    EXPECT_EQ(modules->GetModule<ISpeedometer>(), controls);
    EXPECT_NE(modules->GetModule<InputModule>(), nullptr);
    auto* suspension = modules->GetModule<CarSuspensionModule>();
    ASSERT_NE(suspension, nullptr);
    ASSERT_EQ(suspension->SuspensionWheels().size(), 4u);
    for (const auto& wheel : suspension->SuspensionWheels())
    {
        // Forward has unit length, so y = -1 leaves nothing for x and z: the point looks straight
        // down.
        EXPECT_NEAR(wheel->GetTransform().Forward().y, -1.0f, 1e-5f) << "suspension points face the ground";
        EXPECT_TRUE(wheel->SuspensionActive());
    }
    Runtime::Transform* grounds = car.GetTransform().Find("GroundPoints");
    ASSERT_NE(grounds, nullptr);
    ASSERT_EQ(grounds->ChildCount(), 4u);
    for (size_t i = 0; i < grounds->ChildCount(); ++i)
        EXPECT_NEAR(grounds->GetChild(i).Forward().y, -1.0f, 1e-5f) << "ground points face the ground";
    EXPECT_NE(car.GetTransform().Find("CenterOfMass"), nullptr);
    EXPECT_EQ(body->CenterOfMass(), PlayerCarTuning::CenterOfMass);
    // MaxSteerSpeed is in degrees and the body takes radians, hence the factor pi / 180: a value
    // of 180 would give 3.14159.
    EXPECT_NEAR(body->MaxAngularVelocity(), PlayerCarParams().MaxSteerSpeed * 0.017453292f, 1e-6f);

    Runtime::Transform* visible = car.GetTransform().Find("Body");
    ASSERT_NE(visible, nullptr);
    EXPECT_NE(visible->GetGameObject().GetComponent<CarInverseGimbal>(), nullptr);
    // Looked up directly under Body, not under the car. The ghost template has to offer the same
    // four names, see the ghost test below.
    for (const char* point : {"Thrusters", "BrakeLights", "Roof", "Decal"})
        EXPECT_NE(visible->Find(point), nullptr) << point;
}

// Three hits of growing impulse must give two pulses, a light one and then a heavy one. As
// strength only grows, the silent hit has to be the weakest.
TEST_F(CarFixture, PlayerCarHitsArePlayedOnThePadByStrength)
{
    auto vibrator = std::make_shared<RecordingVibrator>();
    // Device and switch are global to the process, so both are put back before the result is
    // checked.
    Runtime::Haptics::SetDevice(vibrator);
    Runtime::Haptics::SetEnabled(true);
    Runtime::GameObject& wall = Runtime::CreateGameObject("Wall");
    // The detector passes on only colliders that bear one of its tags; an untagged wall would play
    // nothing.
    wall.SetTag("Obstacle");
    auto& wallCollider = wall.AddComponent<Runtime::BoxCollider>(Runtime::Vector3(1.0f, 1.0f, 1.0f));
    Runtime::Transform* colliderObject = Car().GetTransform().Find("Collider");
    ASSERT_NE(colliderObject, nullptr);
    auto* detector = colliderObject->GetGameObject().GetComponent<CollisionDetector>();
    ASSERT_NE(detector, nullptr);
    for (float impulse : {100.0f, 1000.0f, 20000.0f})
    {
        Runtime::Collision hit;
        hit.collider = &wallCollider;
        hit.gameObject = &wall;
        hit.transform = &wall.GetTransform();
        // Impulse and normal point back along -z while the contact lies 2 along +z: a wall ahead
        // pushing the car back.
        hit.impulse = Runtime::Vector3(0.0f, 0.0f, -impulse);
        hit.contactCount = 1;
        hit.contacts[0].point = Car().GetTransform().Position() + Runtime::Vector3(0.0f, 0.5f, 2.0f);
        hit.contacts[0].normal = Runtime::Vector3(0.0f, 0.0f, -1.0f);
        detector->OnCollisionEnter(hit);
        // Ends the contact, so that the next, stronger hit on the same wall begins a new one.
        detector->OnCollisionExit(hit);
    }
    Runtime::Haptics::SetDevice(nullptr);
    Runtime::Haptics::SetEnabled(false);
    EXPECT_EQ(vibrator->Played, (std::vector<Runtime::HapticKind>{Runtime::HapticKind::LightImpact,
                                                                  Runtime::HapticKind::HeavyImpact}));
}

TEST_F(CarFixture, GhostCarTemplateIsAKinematicBodyWithoutColliderOrDrivingModules)
{
    Ground();
    Runtime::GameObject& ghost =
        GhostCarTemplate(scene, {0.0f, 2.0f, 0.0f}, Runtime::Quaternion::Euler(0, 90, 0));
    auto* ghostModules = ghost.GetComponent<ModulesController>();
    ASSERT_NE(ghostModules, nullptr);
    // The controller knows no modules until it has searched for them, so this has to come before
    // the lookups. A null container just skips the injection.
    ghostModules->Initialize(nullptr);
    // Its looks only: no input, force model or collision reactions.
    EXPECT_NE(ghostModules->GetModule<CarGraphicsModule>(), nullptr);
    // An allow list: a module of another class added to the ghost fails here, and the object's
    // name tells where it sits.
    for (const auto& module : ghostModules->Modules())
        EXPECT_TRUE(dynamic_cast<CarGraphicsModule*>(module.Get()) ||
                    dynamic_cast<CarGhostGraphicsModule*>(module.Get()))
            << module->GetGameObject().Name();
    Runtime::Rigidbody* ghostBody = ghost.GetComponent<Runtime::Rigidbody>();
    ASSERT_NE(ghostBody, nullptr);
    EXPECT_TRUE(ghostBody->IsKinematic());
    EXPECT_TRUE(ghost.GetComponentsInChildren<Runtime::Collider>().empty());
    // A lookup of the "Player" tag must go on finding the driven car and not its ghost.
    EXPECT_NE(ghost.Tag(), "Player");
    Runtime::Transform* visible = ghost.GetTransform().Find("Body");
    ASSERT_NE(visible, nullptr);
    for (const char* point : {"Thrusters", "BrakeLights", "Roof", "Decal"})
        EXPECT_NE(visible->Find(point), nullptr) << point;
    engine.RunFrames(30);
    // Exact equality is meant: nothing may write the position, so even a rounding difference would
    // show that something moves the ghost.
    EXPECT_EQ(ghost.GetTransform().Position(), Runtime::Vector3(0.0f, 2.0f, 0.0f))
        << "no gravity, no physics";
}

TEST_F(CarFixture, SteeringWheelPictureFindsTheInputModuleAndTurnsAQuarterAtFullLock)
{
    // Called for its effect: the picture is no child of the car and has to find the car's input
    // module in the scene by itself.
    Car();
    Runtime::GameObject& picture = scene.CreateGameObject("SteeringWheel");
    picture.AddComponent<Wheel>();
    StartRace();
    keyboard->Press("d");
    // Steering is smoothed over several frames, so the key is held long enough to reach full lock.
    engine.RunFrames(20);
    // DeltaAngle compares around the circle, so a quarter turn passes whether it reads as -90 or
    // as 270.
    EXPECT_NEAR(Runtime::Mathf::DeltaAngle(picture.GetTransform().LocalEulerAngles().z, -90.0f), 0.0f, 1e-3f);
    keyboard->Release("d");
    engine.RunFrames(20);
    EXPECT_NEAR(Runtime::Mathf::DeltaAngle(picture.GetTransform().LocalEulerAngles().z, 0.0f), 0.0f, 1e-3f);
}
