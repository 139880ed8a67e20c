/*
 * Spins the polar pivot every frame and adds pointer drags on top. OnPointerDown sets the point
 * from which the first OnDrag measures; each drag then turns by the movement since the last one.
 */
#include "game/race/effects/Rotator.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"

using Runtime::Quaternion;
using Runtime::Vector3;

namespace
{
// Turns about the transform's own axis (given in its local space).
void TurnAboutOwn(Runtime::Transform& transform, Vector3 localAxis, float degrees)
{
    // Multiplying on the right makes the axis local; the other order would turn about the parent's
    // axis.
    transform.SetLocalRotation(transform.LocalRotation() * Quaternion::AngleAxis(degrees, localAxis));
}
} // namespace

void Rotator::Update()
{
    if (Runtime::Transform* polar = _polarTransform.Get())
        TurnAboutOwn(*polar, Vector3::Up(), _automaticRotationSpeed * Runtime::Time::DeltaTime());
}

void Rotator::OnPointerDown(Runtime::Vector2 position)
{
    _startPointerPosition = position;
    _lastPointerPosition = position;
}

void Rotator::OnDrag(Runtime::Vector2 position)
{
    Rotate(position - _lastPointerPosition);
    _lastPointerPosition = position;
}

void Rotator::Rotate(Runtime::Vector2 delta)
{
    if (Runtime::Transform* polar = _polarTransform.Get())
        TurnAboutOwn(*polar, Vector3::Up(), -_manualRotationCoeffX * delta.x);
    Runtime::Transform* elevate = _elevateTransform.Get();
    if (!elevate)
        return;
    TurnAboutOwn(*elevate, Vector3::Right(), -_manualRotationCoeffY * delta.y);
    float pitch = elevate->LocalEulerAngles().x;
    // Brings the angle to -180..180 before clamping: 350 becomes -10 and stays within the default
    // limits, where unconverted it would clamp to 45.
    if (pitch > 180.0f)
        pitch -= 360.0f;
    elevate->SetLocalEulerAngles(
        Vector3(Runtime::Mathf::Clamp(pitch, _elevationMin, _elevationMax), 0.0f, 0.0f));
}
