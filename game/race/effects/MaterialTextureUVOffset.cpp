/*
 * Computes one offset per frame from the absolute game time and writes it to the listed renderers'
 * materials. Nothing accumulates between frames, so the scroll does not drift with the frame rate.
 */
#include "game/race/effects/MaterialTextureUVOffset.h"

#include "runtime/core/Time.h"
#include "runtime/render/Material.h"

Runtime::AnimationCurve MaterialTextureUVOffset::LoopingRamp()
{
    Runtime::AnimationCurve curve = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Past its last key the curve starts over, which lets time grow without end.
    curve.SetPostWrapMode(Runtime::WrapMode::Loop);
    return curve;
}

Runtime::Vector2 MaterialTextureUVOffset::OffsetAt(float seconds) const
{
    // A zero duration would divide by zero; it holds the curve's start.
    const float t = _duration != 0.0f ? seconds / _duration : 0.0f;
    // With the default ramp and direction and a duration of 2, 5 seconds gives t = 2.5, which
    // loops to 0.5 and an offset of (0.5, 0).
    return _direction * _speedCurve.Evaluate(t);
}

void MaterialTextureUVOffset::Update()
{
    const Runtime::Vector2 offset = OffsetAt(Runtime::Time::Seconds());
    for (const Runtime::Ref<Runtime::Renderer>& ref : _renderer)
        if (Runtime::Renderer* renderer = ref.Get())
            if (Runtime::Material* material = renderer->GetMaterial())
                material->SetTextureOffset(_propertyName, offset);
}
