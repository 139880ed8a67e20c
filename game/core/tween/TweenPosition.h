#pragma once

#include "game/core/tween/Tween.h"
#include "runtime/math/Vector3.h"

namespace Hollowpine::Core::Tween2
{

// Moves any component's transform, world or local position; unclamped, so an overshooting curve
// overshoots the end.
class TweenPosition : public Tween
{
public:
    void SetFrom(Runtime::Vector3 value) { _from = value; }
    void SetTo(Runtime::Vector3 value) { _to = value; }
    Runtime::Vector3 From() const { return _from; }
    Runtime::Vector3 To() const { return _to; }
    void SetUseGlobal(bool value) { _useGlobal = value; }

protected:
    void OnUpdate(float curveValue) override;
    // Takes its own transform when it has no target, then both ends become the current position.
    void OnReset() override;

private:
    Runtime::Vector3 _from{1.0f, 1.0f, 1.0f};
    Runtime::Vector3 _to{1.0f, 1.0f, 1.0f};
    bool _useGlobal = false;
};

} // namespace Hollowpine::Core::Tween2
