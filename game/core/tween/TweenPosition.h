#pragma once

#include "game/core/tween/TweenBetween.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Moves any component's transform, world or local position; unclamped, so an overshooting curve
// overshoots the end.
class TweenPosition : public TweenBetween<Runtime::Vector3>
{
public:
    TweenPosition() : TweenBetween(Runtime::Vector3{1.0f, 1.0f, 1.0f}) {}
    void SetUseGlobal(bool value) { _useGlobal = value; }

protected:
    void OnUpdate(float curveValue) override;
    // Takes its own transform when it has no target, then both ends become the current position.
    void OnReset() override;

private:
    bool _useGlobal = false;
};

} // namespace Hollowpine::Core::Tween2
