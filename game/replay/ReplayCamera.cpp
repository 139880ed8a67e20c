/*
 * Keeps a camera mode and orbit angles, from which Place works out the pose afresh each time.
 * Dragging changes the angles in either mode, but only orbit mode uses them.
 */
#include "game/replay/ReplayCamera.h"

#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"

using Runtime::Quaternion;
using Runtime::Vector3;

void ReplayCamera::SetTarget(Runtime::Transform* target)
{
    _target = target ? Runtime::Ref<Runtime::Transform>(*target) : Runtime::Ref<Runtime::Transform>();
}

void ReplayCamera::ToggleMode()
{
    if (_mode == Mode::Orbit)
    {
        _mode = Mode::Chase;
        return;
    }
    _mode = Mode::Orbit;
    // Place steps back along the yaw, so taking the car's heading puts the eye behind it; the
    // pitch is kept.
    if (const Runtime::Transform* target = _target.Get())
        _yaw = target->EulerAngles().y;
}

void ReplayCamera::Orbit(Runtime::Vector2 pixels)
{
    // Yaw wraps round: 350 plus a 100-pixel drag at 0.3 degrees gives 380, stored as 20.
    _yaw = Runtime::Mathf::Repeat(_yaw + pixels.x * DegreesPerPixel, 360.0f);
    _pitch = Runtime::Mathf::Clamp(_pitch - pixels.y * DegreesPerPixel, MinPitch, MaxPitch);
}

void ReplayCamera::Place()
{
    const Runtime::Transform* target = _target.Get();
    if (target == nullptr)
        return;
    const Vector3 focus = target->Position() + Vector3::Up() * 1.0f;
    Vector3 eye;
    if (_mode == Mode::Chase)
    {
        // Heading only: a car pitching over a crest must not swing the camera with it.
        Vector3 forward = target->Forward();
        forward.y = 0.0f;
        // A car pointing straight up or down has no heading left once flattened, so the world's
        // forward axis stands in.
        forward = forward.SqrMagnitude() > 1e-6f ? forward.Normalized() : Vector3::Forward();
        eye = target->Position() - forward * ChaseDistance + Vector3::Up() * ChaseHeight;
    }
    else
    {
        eye = focus + Quaternion::Euler(_pitch, _yaw, 0.0f) * (Vector3::Forward() * -OrbitDistance);
    }
    Runtime::Transform& self = GetTransform();
    self.SetPosition(eye);
    const Vector3 look = focus - eye;
    // With the eye on the focus, as at an orbit distance of zero, there is no direction to look
    // in, so the old rotation stays.
    if (look.SqrMagnitude() > 1e-6f)
        self.SetRotation(Quaternion::LookRotation(look));
}
