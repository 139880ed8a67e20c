#pragma once

#include "game/core/tween/Tween.h"

namespace Hollowpine::Core::Tween2
{

// Counts a text between two integers, written in decimal; clamped, then truncated toward zero.
class TweenNumLerp : public Tween
{
public:
    void SetFrom(int value) { _from = value; }
    void SetTo(int value) { _to = value; }

protected:
    void OnUpdate(float curveValue) override;

private:
    int _from = 0;
    int _to = 0;
};

} // namespace Hollowpine::Core::Tween2
