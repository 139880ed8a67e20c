#pragma once

#include "runtime/math/AnimationCurve.h"

// The scene's camera shaker, as the car's modules see it: the race camera implements it. Shakes are
// layered; a call with amount or duration not above 0 is ignored.
class ICameraShake
{
public:
    virtual ~ICameraShake() = default;
    // amount in degrees; `curve` (over 0..1 of the duration, borrowed for the call) scales it, or a
    // linear fade when there is none.
    virtual void Shake(float amount, float duration, const Runtime::AnimationCurve* curve) = 0;
};
