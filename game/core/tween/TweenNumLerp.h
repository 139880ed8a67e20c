#pragma once

#include "game/core/tween/TweenBetween.h"

namespace Hollowpine::Core::Tween2
{

// Counts a text between two integers, written in decimal; clamped, then truncated toward zero.
class TweenNumLerp : public TweenBetween<int>
{
protected:
    void OnUpdate(float curveValue) override;
};

} // namespace Hollowpine::Core::Tween2
