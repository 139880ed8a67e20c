#pragma once

#include "game/core/tween/Tween.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Scales a component's or a scene object's transform (local scale); unclamped.
class TweenScale : public Tween
{
public:
    void SetFrom(Runtime::Vector3 value) { _from = value; }
    void SetTo(Runtime::Vector3 value) { _to = value; }

protected:
    void OnUpdate(float curveValue) override;
    void OnReset() override;

private:
    Runtime::Vector3 _from{1.0f, 1.0f, 1.0f};
    Runtime::Vector3 _to{1.0f, 1.0f, 1.0f};
};

} // namespace Hollowpine::Core::Tween2
