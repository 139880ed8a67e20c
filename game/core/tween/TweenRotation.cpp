/*
 * Turns the target's local rotation between two sets of Euler angles; a reset only fills in a
 * missing target and leaves both ends alone.
 */
#include "game/core/tween/TweenRotation.h"

#include "runtime/core/Transform.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"

namespace Hollowpine::Core::Tween2
{

void TweenRotation::OnUpdate(float c)
{
    Runtime::Component* target = TargetComponent();
    if (!target)
        Unsupported("unsupported object type for Rotation tween");
    // Clamped once for both branches, so an overshooting curve holds at the end.
    const float t = Runtime::Mathf::Clamp01(c);
    // Slerp works from the two end orientations alone, so ends two full turns apart look the same
    // to it, while blended angles spin through both turns.
    const Runtime::Quaternion value = _quaternionLerp
                                          ? Runtime::Quaternion::Slerp(Runtime::Quaternion::Euler(_from),
                                                                       Runtime::Quaternion::Euler(_to), t)
                                          : Runtime::Quaternion::Euler(Runtime::Vector3::Lerp(_from, _to, t));
    target->GetTransform().SetLocalRotation(value);
}

void TweenRotation::OnReset()
{
    if (!_target)
        _target = &GetTransform();
}

} // namespace Hollowpine::Core::Tween2
