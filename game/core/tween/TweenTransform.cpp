/*
 * Blends position, rotation and scale from a start pose to the `_to` transform for each curve
 * value. `_to`, and `_from` when set, are read again on every update, so a moving end or start is
 * followed.
 */
#include "game/core/tween/TweenTransform.h"

#include "runtime/core/Transform.h"

namespace Hollowpine::Core::Tween2
{

void TweenTransform::OnUpdate(float c)
{
    Runtime::Component* target = TargetComponent();
    // Checked before the goal, so an unsupported target is reported even when `_to` is empty.
    if (!target)
        Unsupported("unsupported object type for Transform tween");
    Runtime::Transform* to = _to.Get();
    // Nothing to move towards.
    if (!to)
        return;
    Runtime::Vector3 pos = _pos;
    Runtime::Quaternion rot = _rot;
    Runtime::Vector3 scale = _scale;
    if (const Runtime::Transform* from = _from.Get())
    {
        pos = from->Position();
        rot = from->Rotation();
        scale = from->LocalScale();
    }
    else if (!_set)
    {
        // Captured once: if this object is also the one being moved, reading it each frame would
        // start from the pose just written and compound the motion.
        const Runtime::Transform& own = GetTransform();
        _pos = pos = own.Position();
        _rot = rot = own.Rotation();
        _scale = scale = own.LocalScale();
        _set = true;
    }
    Runtime::Transform& t = target->GetTransform();
    // Plain weights let a curve overshoot: from 0 to 10 with c = 1.1 gives 11.
    if (!_ignorePosition)
        t.SetPosition(pos * (1.0f - c) + to->Position() * c);
    if (!_ignoreRotation)
        t.SetRotation(Runtime::Quaternion::Slerp(rot, to->Rotation(), c));
    if (!_ignoreScale)
        t.SetLocalScale(scale * (1.0f - c) + to->LocalScale() * c);
}

} // namespace Hollowpine::Core::Tween2
