#include "content/templates/CameraRigTemplate.h"

#include "game/race/camera/CameraController.h"
#include "game/race/camera/CameraShake.h"
#include "game/race/camera/FOVController.h"
#include "game/race/effects/MeasureSpeedCameraEffect.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"

using namespace Runtime;

namespace
{
// Pitches the view search tries, the preferred first: higher views clear walls and crests.
const std::vector<float> ElevateValues = {10.0f, 18.0f, 28.0f, 40.0f};
const Color SkyColor(0.52f, 0.72f, 0.93f, 1.0f);

GameObject& Child(Scene& scene, GameObject& parent, const char* name)
{
    GameObject& child = scene.CreateGameObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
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
    return rig;
}
