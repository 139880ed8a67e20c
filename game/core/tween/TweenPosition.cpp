/*
 * Moves the target along the line between the two ends, in world or local space; a reset samples
 * the current position in the chosen space.
 */
#include "game/core/tween/TweenPosition.h"

#include "runtime/core/Transform.h"

namespace Hollowpine::Core::Tween2
{

void TweenPosition::OnUpdate(float c)
{
    Runtime::Component* target = TargetComponent();
    if (!target)
        Unsupported("unsupported object type for Position tween");
    // Weighted without a clamp: from 0 to 10, a curve value of 1.2 gives 0 * -0.2 + 10 * 1.2 = 12.
    const Runtime::Vector3 value = _from * (1.0f - c) + _to * c;
    if (_useGlobal)
        target->GetTransform().SetPosition(value);
    else
        target->GetTransform().SetLocalPosition(value);
}

void TweenPosition::OnReset()
{
    if (!_target)
        _target = &GetTransform();
    Runtime::Component* target = TargetComponent();
    if (!target)
        Unsupported("unsupported object type for Position tween");
    const Runtime::Transform& t = target->GetTransform();
    // Choose the space before resetting, since these ends are not converted if _useGlobal changes
    // later.
    _from = _to = _useGlobal ? t.Position() : t.LocalPosition();
}

} // namespace Hollowpine::Core::Tween2
