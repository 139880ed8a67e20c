#pragma once

#include "game/core/tween/Tween.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Moves any component's transform from one pose to another transform's: world position and local
// scale unclamped, world rotation by spherical interpolation. Without a `_from` the start pose is its
// own object's, captured on the first frame it animates.
class TweenTransform : public Tween
{
public:
    void SetFrom(Runtime::Transform* from) { _from = from; }
    void SetTo(Runtime::Transform* to) { _to = to; }
    void SetIgnorePosition(bool value) { _ignorePosition = value; }
    void SetIgnoreRotation(bool value) { _ignoreRotation = value; }
    void SetIgnoreScale(bool value) { _ignoreScale = value; }

protected:
    void OnUpdate(float curveValue) override;

private:
    Runtime::Ref<Runtime::Transform> _from;
    Runtime::Ref<Runtime::Transform> _to;
    bool _ignorePosition = false;
    bool _ignoreRotation = false;
    bool _ignoreScale = false;

    bool _set = false;
    Runtime::Vector3 _pos;
    Runtime::Quaternion _rot = Runtime::Quaternion::Identity();
    Runtime::Vector3 _scale;
};

} // namespace Hollowpine::Core::Tween2
