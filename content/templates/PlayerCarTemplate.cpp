/*
 * Assembles the player's car in one pass: the root with its physics body and modules, then the
 * child objects, then the references and tuning that join them. Modules sit on the root, while
 * detectors, wheels and the gimbal sit on children, so each child must exist before the module
 * that uses it is wired. Tuning comes from PlayerCarTuning, from the constants here and from two
 * helpers that build the control and gimbal curves. Initialising the modules is left to the
 * caller.
 */
#include "content/templates/PlayerCarTemplate.h"

#include "content/support/CarLayer.h"
#include "content/support/LinearCurve.h"
#include "content/templates/CarBodyTemplate.h"
#include "content/templates/CarGraphicsTemplate.h"
#include "content/templates/CollisionSparksTemplate.h"
#include "content/tuning/PlayerCarTuning.h"
#include "game/startup/HapticFeedback.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/CarSpeedModule.h"
#include "game/vehicle/CarSuspensionModule.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/SuspensionWheel.h"
#include "game/vehicle/collisions/CameraShakeOnCollisionModule.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "game/vehicle/collisions/ResetToTrackModule.h"
#include "game/vehicle/collisions/SparksOnCollisionModule.h"
#include "game/vehicle/collisions/SpeedLimitOnCollisionModule.h"
#include "game/vehicle/graphics/BrakeLightsModule.h"
#include "game/vehicle/graphics/CarHapticFeedbackModule.h"
#include "game/vehicle/graphics/CarNozzlesModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/CarDriftingModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/regions/RegionDetector.h"
#include "game/vehicle/regions/RegionModule.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"

#include <array>
#include <string>
#include <vector>

using namespace Runtime;

namespace
{
// Nitro and driving points: the boost's camera shake fades out linearly; a combo holds for this long
// after its last activity.
constexpr float NitroCameraShakeAmount = 0.35f;
constexpr float ComboDuration = 2.5f;

// Collisions: walls are "Obstacle"; a head-on stop from about 50 km/h (1200 kg) is a full-strength
// shake of 1.5 degrees and a full burst of sparks.
constexpr float ShakeFullImpulse = 16000.0f;
constexpr float ShakeAmountMultiplier = 1.5f;
constexpr float MaxForceToSpawnSparks = 10000.0f;

SimpleCarControls::Curves ControlCurves()
{
    SimpleCarControls::Curves curves;
    // m/s² by km/h: strong pull off the line, 14 at the 185 km/h top speed, nothing left by 320.
    curves.AccelerationBySpeed = LinearCurve(
        {{0.0f, 18.0f}, {80.0f, 17.0f}, {140.0f, 16.0f}, {185.0f, 14.0f}, {240.0f, 6.0f}, {320.0f, 0.0f}});
    // The same curve brakes when moving forward and reverses from a standstill (it is keyed by the
    // speed, not its sign). It dips below the drag line between 40 and 50 km/h, which caps reversing
    // at about 35 km/h, and is strong above 70 km/h for hard braking at speed (a balance a reversing
    // car never reaches).
    curves.BrakeForceBySpeed = LinearCurve(
        {{0.0f, 7.0f}, {25.0f, 7.0f}, {40.0f, 1.5f}, {50.0f, 1.5f}, {70.0f, 10.0f}, {250.0f, 10.0f}});
    // Flat at 1, so forward drag is not varied with speed between 0 and 400 km/h.
    curves.ForwardDragMultiplierBySpeed = LinearCurve({{0.0f, 1.0f}, {400.0f, 1.0f}});
    // Grip: sideways motion decays about ten times faster than forward motion coasting.
    curves.SidewaysDragMultiplierBySpeed = LinearCurve({{0.0f, 35.0f}, {400.0f, 35.0f}});
    // Full control up to 0.6, then a fade to none at 1.0; at 0.8 the ratio is one half. A car in
    // the air therefore loses its controls gradually instead of at one step.
    curves.ControlsRatioByDistanceFromGround = LinearCurve({{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}});
    return curves;
}

// Gathers the gimbal's settings: limits and rates come from PlayerCarTuning, while the shapes of
// the responses are the curves written here.
CarInverseGimbal::Settings GimbalSettings()
{
    CarInverseGimbal::Settings settings;
    settings.GimbalAnglePerSeconds = PlayerCarTuning::GimbalAnglePerSeconds;
    settings.HeightMaxSpeed = PlayerCarTuning::HeightMaxSpeed;
    settings.MaxHeight = PlayerCarTuning::MaxHeight;
    settings.HeightCurve = LinearCurve({{0.0f, 0.0f}, {1.0f, 0.12f}});
    settings.HeightChangePerSecond = PlayerCarTuning::HeightChangePerSecond;
    // The last key, 0.12, equals the top value of HeightCurve above. Keep the two equal when
    // changing either, so that this curve still spans the heights the other one can give.
    settings.HeightRotationCurve = LinearCurve({{0.0f, 1.0f}, {0.12f, 1.6f}});
    settings.RotationZCurve = LinearCurve({{0.0f, 0.0f}, {1.0f, 5.0f}});
    settings.RotationZSpeed = PlayerCarTuning::RotationZSpeed;
    return settings;
}

// Creates a named child and sets its pose after parenting, so position and rotation are relative
// to the parent. Tag and layer are not set here; a caller that needs them sets them itself.
GameObject& Child(Scene& scene, Transform& parent, std::string name, Vector3 localPosition,
                  Quaternion localRotation = Quaternion::Identity())
{
    GameObject& child = scene.CreateGameObject(std::move(name));
    child.GetTransform().SetParent(&parent, false);
    child.GetTransform().SetLocalPosition(localPosition);
    child.GetTransform().SetLocalRotation(localRotation);
    return child;
}

// One table serves both the ground points and the suspension points, so the two sets share names,
// places and order. The corners lie at the root's own height, with left at negative X and front at
// positive Z. It is a function static, built on the first call and reused for later cars.
const std::array<std::pair<const char*, Vector3>, 4>& Corners()
{
    using namespace PlayerCarTuning;
    static const std::array<std::pair<const char*, Vector3>, 4> corners{{
        {"FrontLeft", {-CornerX, 0.0f, CornerZ}},
        {"FrontRight", {CornerX, 0.0f, CornerZ}},
        {"RearLeft", {-CornerX, 0.0f, -CornerZ}},
        {"RearRight", {CornerX, 0.0f, -CornerZ}},
    }};
    return corners;
}

GameObject& Build(Scene& scene, Vector3 position, Quaternion rotation)
{
    // Looked up once and given to both the root and the collider child, because Child does not
    // pass a layer on.
    const int layer = CarLayer();
    GameObject& root = scene.CreateGameObject("PlayerCar");
    root.SetTag("Player");
    root.SetLayer(layer);
    Transform& rootTransform = root.GetTransform();
    rootTransform.SetPosition(position);
    rootTransform.SetRotation(rotation);

    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(PlayerCarTuning::Mass);
    body.SetDrag(PlayerCarTuning::Drag);
    body.SetAngularDrag(PlayerCarTuning::AngularDrag);

    // The modules whose reference is kept are wired further down, once their children exist. The
    // ones added without a reference get no settings in this function.
    root.AddComponent<ModulesController>();
    SimpleCarControls& controls = root.AddComponent<SimpleCarControls>();
    InputModule& input = root.AddComponent<InputModule>();
    CarSpeedModule& speed = root.AddComponent<CarSpeedModule>();
    CarSuspensionModule& suspension = root.AddComponent<CarSuspensionModule>();
    CarNitroModule& nitro = root.AddComponent<CarNitroModule>();
    DrivingPointsModule& points = root.AddComponent<DrivingPointsModule>();
    CarDriftingModule& drifting = root.AddComponent<CarDriftingModule>();
    CarCollisionModule& collisions = root.AddComponent<CarCollisionModule>();
    root.AddComponent<SpeedLimitOnCollisionModule>();
    SparksOnCollisionModule& sparks = root.AddComponent<SparksOnCollisionModule>();
    CameraShakeOnCollisionModule& shake = root.AddComponent<CameraShakeOnCollisionModule>();
    ResetToTrackModule& reset = root.AddComponent<ResetToTrackModule>();
    Regions::RegionModule& regions = root.AddComponent<Regions::RegionModule>();
    root.AddComponent<CarNozzlesModule>();
    CarHapticFeedbackModule& haptics = root.AddComponent<CarHapticFeedbackModule>();

    GameObject& collider = Child(scene, rootTransform, "Collider", Vector3::Zero());
    collider.SetTag("Player");
    collider.SetLayer(layer);
    collider.AddComponent<BoxCollider>(PlayerCarTuning::ColliderSize)
        .SetCenter(PlayerCarTuning::ColliderCenter);
    // Both detectors sit beside the box collider on the child, while the modules that use them are
    // on the root, so each is handed over explicitly.
    collisions.SetDetector(collider.AddComponent<CollisionDetector>(std::vector<std::string>{"Obstacle"}));
    collisions.SetColliderTransform(collider.GetTransform());
    regions.SetRegionDetector(collider.AddComponent<Regions::RegionDetector>("Region"));

    GameObject& centerOfMass = Child(scene, rootTransform, "CenterOfMass", PlayerCarTuning::CenterOfMass);

    // A quarter turn about X tips a point's forward axis from level to straight down relative to
    // the car, so it keeps following the car's tilt.
    const Quaternion down = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    GameObject& groundPoints = Child(scene, rootTransform, "GroundPoints", Vector3::Zero());
    GameObject& suspensionPoints = Child(scene, rootTransform, "SuspensionPoints", Vector3::Zero());
    std::vector<Ref<Transform>> grounds;
    std::vector<Ref<SuspensionWheel>> wheels;
    // One set of gains for the four wheels, so every corner answers the road alike.
    PID pid;
    pid.Power = PlayerCarTuning::SuspensionPower;
    pid.Intelligent = PlayerCarTuning::SuspensionIntelligent;
    pid.Damper = PlayerCarTuning::SuspensionDamper;
    for (const auto& [name, at] : Corners())
    {
        // Each corner yields two separate objects: a bare point for the controls and, below, a
        // point carrying a wheel for the suspension.
        grounds.emplace_back(Child(scene, groundPoints.GetTransform(), name, at, down).GetTransform());
        GameObject& point = Child(scene, suspensionPoints.GetTransform(), name, at, down);
        SuspensionWheel& wheel = point.AddComponent<SuspensionWheel>();
        wheel.SetPID(pid);
        wheel.SetRigidbody(body);
        // The corners are level with the root, so RestHeight serves both as the wheel's suspension
        // distance and as the root's height above the road.
        wheel.SetSuspensionDistance(PlayerCarTuning::RestHeight);
        wheel.SetHookDistance(PlayerCarTuning::HookDistance);
        wheels.emplace_back(wheel);
    }

    controls.SetCenterOfMass(centerOfMass.GetTransform());
    controls.SetCurves(ControlCurves());
    // The list is moved into the controls and must not be read here afterwards; the same goes for
    // the wheels below.
    controls.SetGroundPoints(std::move(grounds));
    controls.SetDistanceFromGround(PlayerCarTuning::MinDistanceFromGround,
                                   PlayerCarTuning::MaxDistanceFromGround);

    input.SetInputSensitivity(PlayerCarTuning::InputSensitivity);
    input.SetInputGravity(PlayerCarTuning::InputGravity);
    input.SetAutomaticForward(PlayerCarTuning::AutomaticForward);

    speed.AccelerationForce = PlayerCarTuning::SpeedBoostAcceleration;
    suspension.SetSuspensionWheels(std::move(wheels));
    nitro.SetNitroCameraShake(NitroCameraShakeAmount, LinearCurve({{0.0f, 1.0f}, {1.0f, 0.0f}}));
    points.SetComboDuration(ComboDuration);
    drifting.SetUp(body, rootTransform);

    // The visible body is a sibling of the collider, so the gimbal can lift and tilt it without
    // moving the collision box. The gimbal reads the root's transform, the Rigidbody and the input
    // module, which is why it is set up after them.
    GameObject& visible = CarBodyTemplate(scene, rootTransform);
    CarInverseGimbal& gimbal = visible.AddComponent<CarInverseGimbal>();
    gimbal.SetSettings(GimbalSettings());
    gimbal.Source = rootTransform;
    gimbal.Rigidbody = body;
    gimbal.InputModule = input;

    // Sparks and the reset module share this one gimbal, so their wiring has to wait until it has
    // been created.
    sparks.SetUp(CollisionSparksTemplate(), MaxForceToSpawnSparks);
    sparks.SetGimbal(gimbal);
    // The full impulse of 16000 over 1200 kg is a change of 13.3 m/s, or 48 km/h. The curve begins
    // at 0.2 rather than zero, so the weakest hit still has a fifth of the top value.
    shake.SetUp(ShakeFullImpulse, ShakeAmountMultiplier, LinearCurve({{0.0f, 0.2f}, {1.0f, 1.0f}}));
    reset.SetGimbal(gimbal);
    // The pad's pulses: a push for nitro, a buzz when the tank is empty, a knock per hit.
    GameObject& feedback = Child(scene, rootTransform, "HapticFeedback", Vector3::Zero());
    using Feedback = HapticFeedback::FeedbackType;
    // Four components of the same type share this object, so a lookup by type could not tell them
    // apart. Each is stored in its own field as it is added.
    haptics._activationNitroHFeedback = feedback.AddComponent<HapticFeedback>(Feedback::Medium);
    haptics._activationNitroFuelErrorHFeedback = feedback.AddComponent<HapticFeedback>(Feedback::Failure);
    haptics._collisionLightHFeedback = feedback.AddComponent<HapticFeedback>(Feedback::Light);
    haptics._collisionStrongHFeedback = feedback.AddComponent<HapticFeedback>(Feedback::Heavy);
    // Needs both the root and the finished body, so it comes after CarBodyTemplate.
    AddCarGraphics(root, visible, true);
    root.AddComponent<BrakeLightsModule>();
    return root;
}

} // namespace

GameObject& PlayerCarTemplate(Scene& scene, Vector3 position, Quaternion rotation)
{
    // The lambda captures the arguments by reference, so it is valid only during this call.
    return Instantiate([&]() -> GameObject& { return Build(scene, position, rotation); });
}

GameObject& PlayerCarTemplate(Vector3 position, Quaternion rotation)
{
    return PlayerCarTemplate(SceneManager::GetActiveScene(), position, rotation);
}
