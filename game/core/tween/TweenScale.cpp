/*
 * Scales the transform that the target leads to, using an unclamped blend, so an overshooting
 * curve goes past the end: from 1 to 2, a value of 1.5 gives 2.5.
 */
#include "game/core/tween/TweenScale.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

namespace Hollowpine::Core::Tween2
{

void TweenScale::OnUpdate(float c)
{
    Runtime::Transform* transform = nullptr;
    // TargetComponent gives null for a game object, so that kind needs its own cast to reach a
    // transform.
    if (Runtime::Component* component = TargetComponent())
        transform = &component->GetTransform();
    else if (auto* object = dynamic_cast<Runtime::GameObject*>(_target.Get()))
        transform = &object->GetTransform();
    if (!transform)
        Unsupported("unsupported object type for Scale tween");
    transform->SetLocalScale(_from * (1.0f - c) + _to * c);
}

// Both ends are kept; only a missing target is replaced, by this tween's own transform.
void TweenScale::OnReset()
{
    if (!_target)
        _target = &GetTransform();
}

} // namespace Hollowpine::Core::Tween2
