#pragma once

#include "game/core/tween/Tween.h"

namespace Hollowpine::Core::Tween2
{

// Fades a canvas group (its alpha), or an image or text (its colour's alpha, other channels kept);
// clamped.
class TweenAlpha : public Tween
{
public:
    void SetFrom(float value) { _from = value; }
    void SetTo(float value) { _to = value; }

protected:
    void OnUpdate(float curveValue) override;

private:
    float _from = 0.0f;
    float _to = 0.0f;
};

} // namespace Hollowpine::Core::Tween2
