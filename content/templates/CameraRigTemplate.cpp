#include "content/templates/CameraRigTemplate.h"

#include "content/support/SoftDotTexture.h"

#include "game/race/camera/CameraController.h"
#include "game/race/camera/CameraShake.h"
#include "game/race/camera/CameraSpeedEffect.h"
#include "game/race/camera/FOVController.h"
#include "game/race/effects/CameraPlanarReflection.h"
#include "game/race/effects/CameraSplashEffect.h"
#include "game/race/effects/MeasureSpeedCameraEffect.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Gradient.h"
#include "runtime/render/Material.h"
#include "runtime/render/ParticleSystem.h"

using namespace Runtime;

namespace
{
// Pitches the view search tries, the preferred first: higher views clear walls and crests.
const std::vector<float> ElevateValues = {10.0f, 18.0f, 28.0f, 40.0f};
const Color SkyColor(0.52f, 0.72f, 0.93f, 1.0f);
// "TransparentFX": effects on the lens, which the mirror must not show on the road.
constexpr int LensLayer = 1;
constexpr int WaterLayer = 4;

GameObject& Child(Scene& scene, GameObject& parent, const char* name)
{
    GameObject& child = scene.CreateGameObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

// An emitter ahead of the camera whose particles fly back past it, in the camera's own space so they
// stream by whatever the camera does.
ParticleSystem& StreamingEmitter(Scene& scene, GameObject& camera, const char* name, Color color, int count)
{
    GameObject& go = Child(scene, camera, name);
    go.SetLayer(LensLayer);
    go.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 14.0f));
    go.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto& particles = go.AddComponent<ParticleSystem>();
    particles.simulationSpace = ParticleSimulationSpace::Local;
    particles.shape = ParticleShape::Cone;
    particles.shapeAngle = 4.0f;
    particles.shapeRadius = 5.0f;
    // Gone a few metres before the lens, so none crosses the view up close.
    particles.startLifetime = ParticleRange(0.22f, 0.3f);
    particles.startSize = ParticleRange(0.06f, 0.1f);
    particles.SetStartColor(color);
    particles.colorOverLifetime = Gradient::Between(Color(1, 1, 1, 0.0f), Color(1, 1, 1, 1));
    particles.rateOverTime = 0.0f;
    particles.SetMaxParticles(count);
    auto material = std::make_shared<Material>("Particles/Additive");
    material->SetTexture("_MainTex", SoftDotTexture());
    particles.SetSharedMaterial(std::move(material));
    return particles;
}

// Droplets that land on the lens: big, slow, just in front of the near plane, fading out.
ParticleSystem& LensDroplets(Scene& scene, GameObject& camera)
{
    GameObject& go = Child(scene, camera, "SplashDroplets");
    go.SetLayer(LensLayer);
    go.GetTransform().SetLocalPosition(Vector3(0.0f, -0.1f, 0.9f));
    auto& particles = go.AddComponent<ParticleSystem>();
    particles.looping = false;
    particles.duration = 0.15f;
    particles.rateOverTime = 120.0f;
    particles.simulationSpace = ParticleSimulationSpace::Local;
    particles.shape = ParticleShape::Sphere;
    particles.shapeRadius = 0.45f;
    particles.startSpeed = ParticleRange(0.02f, 0.08f);
    particles.startLifetime = ParticleRange(0.5f, 0.9f);
    particles.startSize = ParticleRange(0.04f, 0.1f);
    particles.gravityModifier = 0.02f;
    particles.startColorMin = Color(0.75f, 0.85f, 0.95f, 0.55f);
    particles.startColorMax = Color(0.9f, 0.95f, 1.0f, 0.8f);
    particles.colorOverLifetime = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    particles.SetMaxParticles(24);
    auto material = std::make_shared<Material>("Particles/Alpha Blended");
    material->SetTexture("_MainTex", SoftDotTexture());
    particles.SetSharedMaterial(std::move(material));
    particles.Stop(true); // it came to life playing; a splash starts it
    return particles;
}
} // namespace

GameObject& CameraRigTemplate(Vector3 position, Quaternion rotation)
{
    Scene& scene = SceneManager::GetActiveScene();
    GameObject& rig = scene.CreateGameObject("CameraRig");
    rig.GetTransform().SetPositionAndRotation(position, rotation);
    GameObject& polar = Child(scene, rig, "Polar");
    GameObject& elevate = Child(scene, polar, "Elevate");
    elevate.GetTransform().SetLocalPosition(Vector3(0.0f, 1.1f, 0.0f));
    GameObject& shake = Child(scene, elevate, "Shake");
    shake.AddComponent<CameraShake>();
    GameObject& cameraObject = Child(scene, shake, "Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition(Vector3(0.0f, 0.9f, -6.8f));
    cameraObject.GetTransform().SetLocalRotation(Quaternion::Euler(3.0f, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(900.0f);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(SkyColor);
    cameraObject.AddComponent<MeasureSpeedCameraEffect>(camera);
    cameraObject.AddComponent<CameraSplashEffect>(LensDroplets(scene, cameraObject));

    auto& controller = rig.AddComponent<CameraController>(
        CameraController::Pivots{&polar.GetTransform(), &elevate.GetTransform()}, ElevateValues);
    // Speed lowers the view a little and side speed swings it out of a slide.
    controller._speedToElevate = false;
    controller._speedToElevateCurve = AnimationCurve::Linear(0.0f, 10.0f, 60.0f, 6.0f);
    controller._sideVelocityToOffset = AnimationCurve::Linear(-20.0f, -8.0f, 20.0f, 8.0f);
    controller._elevateChangeSpeed = 25.0f;
    controller._headingAngularChangeSpeed = 45.0f;

    auto& fov = rig.AddComponent<FOVController>(camera);
    fov._minVelocity = 20.0f;
    fov._maxVelocity = 60.0f;
    fov._minFOV = 60.0f;
    fov._maxFOV = 72.0f;

    // Lines from 10 m/s forward, full at 60 m/s (216 km/h); a slide of 15 m/s swings them 2 m aside.
    ParticleSystem& lines = StreamingEmitter(scene, cameraObject, "SpeedLines", Color(1, 1, 1, 0.35f), 48);
    ParticleSystem& boost =
        StreamingEmitter(scene, cameraObject, "NitroLines", Color(0.3f, 0.6f, 1.0f, 0.7f), 64);
    boost.rateOverTime = 90.0f;
    boost.emissionEnabled = false;
    auto& speed = rig.AddComponent<CameraSpeedEffect>(camera, lines, &boost);
    speed._topSpeed = 60.0f;
    speed._maxEmission = 110.0f;
    speed._speedToEmission = AnimationCurve::Linear(10.0f / 60.0f, 0.0f, 1.0f, 1.0f);
    speed._maxStartSpeed = 45.0f;
    speed._speedToStartSpeed = AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.0f);
    speed._topSideVelocity = 15.0f;
    speed._maxSideOffset = 2.0f;

    // After the rig and field of view have moved, so the mirror matches this frame's view.
    // Half the screen's size: the road mixes in little of it, the water is far.
    auto& reflection = rig.AddComponent<CameraPlanarReflection>(camera);
    reflection._reflectionSizeDivider = 2;
    reflection._leftOutLayers = LayerMask::Of(WaterLayer) | LayerMask::Of(LensLayer);
    return rig;
}
