#pragma once

#include "game/core/tween/TweenBetween.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Scales a component's or a scene object's transform (local scale); unclamped.
class TweenScale : public TweenBetween<Runtime::Vector3>
{
public:
    TweenScale() : TweenBetween(Runtime::Vector3{1.0f, 1.0f, 1.0f}) {}

protected:
    void OnUpdate(float curveValue) override;
    void OnReset() override;
};

} // namespace Hollowpine::Core::Tween2
