#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/AnimationCurve.h"

// Drifts a background picture around its centre along two curves; each copy starts at a random
// phase so neighbours do not move in step.
class BgMovingEffect : public Runtime::Component
{
public:
    void SetMaxOffset(float offset) { _maxOffset = offset; }
    void SetSpeeds(float x, float y)
    {
        _xSpeed = x;
        _ySpeed = y;
    }
    void SetCurves(Runtime::AnimationCurve x, Runtime::AnimationCurve y)
    {
        _xAxisCurve = std::move(x);
        _yAxisCurve = std::move(y);
    }
    float StartOffset() const { return _startOffset; }

    void Awake() override;
    void Update() override;

private:
    float _maxOffset = 0.0f;
    float _xSpeed = 0.0f;
    float _ySpeed = 0.0f;
    Runtime::AnimationCurve _xAxisCurve;
    Runtime::AnimationCurve _yAxisCurve;
    float _startOffset = 0.0f;
};
