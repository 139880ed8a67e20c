#pragma once

#include "game/core/tween/Tween.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Turns any component's transform (local rotation) between two sets of Euler angles, blended
// clamped, or by spherical interpolation between the two orientations.
class TweenRotation : public Tween
{
public:
    void SetFrom(Runtime::Vector3 degrees) { _from = degrees; }
    void SetTo(Runtime::Vector3 degrees) { _to = degrees; }
    void SetQuaternionLerp(bool value) { _quaternionLerp = value; }

protected:
    void OnUpdate(float curveValue) override;
    void OnReset() override;

private:
    Runtime::Vector3 _from{1.0f, 1.0f, 1.0f};
    Runtime::Vector3 _to{1.0f, 1.0f, 1.0f};
    bool _quaternionLerp = false;
};

} // namespace Hollowpine::Core::Tween2
