/*
 * Compares the flare's forward axis with the main camera's each frame, after the updates. The
 * angle between them sets the object's uniform scale, and their headings set the roll of its first
 * child. Start caches that child's renderer, which is toggled as the scale reaches or leaves zero.
 */
#include "game/race/effects/FakeLight.h"

#include "runtime/core/Transform.h"
#include "runtime/math/Mathf.h"

using Runtime::Vector3;

float FakeLight::ScaleForAngle(float degrees)
{
    // 135° gives 0.5 × 2 - 1 = 0, 157.5° gives 0.75 × 2 - 1 = 0.5 and 180° gives 1. Smaller angles
    // go negative and are clamped to 0.
    return Runtime::Mathf::Clamp01((degrees - 90.0f) / 90.0f * 2.0f - 1.0f);
}

float FakeLight::ScaleFor(Vector3 flareForward, Vector3 cameraForward)
{
    // Vector3::Angle reads 0 when either axis has no length.
    return ScaleForAngle(Vector3::Angle(flareForward, cameraForward));
}

float FakeLight::RollFor(Vector3 flareForward, Vector3 cameraForward)
{
    // Both axes are flattened onto the horizontal plane, so only their headings count and tilting
    // the camera up or down adds no roll.
    const Vector3 from = Vector3::ProjectOnPlane(cameraForward, Vector3::Up());
    const Vector3 to = Vector3::ProjectOnPlane(flareForward, Vector3::Up());
    return -Vector3::SignedAngle(from, to, Vector3::Up());
}

void FakeLight::Start()
{
    Runtime::Transform& self = GetTransform();
    if (self.ChildCount() > 0)
        _glow = self.GetChild(0).GetGameObject().GetComponent<Runtime::Renderer>();
}

void FakeLight::LateUpdate()
{
    if (!_camera)
        _camera = Runtime::Camera::Main();
    const Runtime::Camera* camera = _camera.Get();
    if (!camera)
        return;
    Runtime::Transform& self = GetTransform();
    const Vector3 flareForward = self.Forward();
    const Vector3 cameraForward = camera->GetTransform().Forward();
    const float scale = ScaleFor(flareForward, cameraForward);
    self.SetLocalScale(Vector3(scale, scale, scale));
    // Only the renderer is switched, not its object, and only when its state differs. This
    // component keeps running and can turn it on again.
    if (Runtime::Renderer* glow = _glow.Get())
        if (glow->Enabled() != (scale > 0.0f))
            glow->SetEnabled(scale > 0.0f);
    if (self.ChildCount() == 0)
        return;
    Runtime::Transform& child = self.GetChild(0);
    const Vector3 euler = child.LocalEulerAngles();
    // The child's x and y angles are written back as read; only z belongs to the roll.
    child.SetLocalEulerAngles(Vector3(euler.x, euler.y, RollFor(flareForward, cameraForward)));
}
