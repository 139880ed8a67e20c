#pragma once

#include "game/core/tween/TweenBetween.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Turns any component's transform (local rotation) between two sets of Euler angles, blended
// clamped, or by spherical interpolation between the two orientations.
class TweenRotation : public TweenBetween<Runtime::Vector3>
{
public:
    TweenRotation() : TweenBetween(Runtime::Vector3{1.0f, 1.0f, 1.0f}) {}
    void SetQuaternionLerp(bool value) { _quaternionLerp = value; }

protected:
    void OnUpdate(float curveValue) override;
    void OnReset() override;

private:
    bool _quaternionLerp = false;
};

} // namespace Hollowpine::Core::Tween2
