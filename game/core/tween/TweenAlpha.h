#pragma once

#include "game/core/tween/TweenBetween.h"

namespace Hollowpine::Core::Tween2
{

// Fades a canvas group (its alpha), or an image or text (its colour's alpha, other channels kept);
// clamped.
class TweenAlpha : public TweenBetween<float>
{
protected:
    void OnUpdate(float curveValue) override;
};

} // namespace Hollowpine::Core::Tween2
