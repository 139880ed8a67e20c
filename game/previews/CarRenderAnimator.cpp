/*
 * Works out a car's local height, pitch and roll from curves over unscaled time and writes them to
 * the target transform.
 */
#include "game/previews/CarRenderAnimator.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

using namespace Runtime;

float CarRenderAnimator::Channel::At(float time) const
{
    const float share = Duration > 0.0f ? Curve.Evaluate(time / Duration) : 0.0f;
    return Min + Mathf::Clamp01(share) * (Max - Min);
}

void CarRenderAnimator::Awake()
{
    _startTime = Now();
}

void CarRenderAnimator::SetFall(float fromHeight, float duration, AnimationCurve curve)
{
    _fromHeight = fromHeight;
    _fallDuration = duration;
    _fallCurve = std::move(curve);
}

// Menus may run with the game's time scaled down; the previews keep moving.
float CarRenderAnimator::Now()
{
    return Time::UnscaledTime();
}

void CarRenderAnimator::ApplyFramePose()
{
    Transform* target = _target.Get();
    if (!target)
        return;
    const float now = Now();
    const float t = now - _startTime;
    float y = _posY.At(t);
    // Blends from the start height to the floating height of this moment: from 10 towards 2, a
    // curve value of 0.5 gives 6.
    if (_falling)
    {
        const float elapsed = now - _fallingStartTime;
        // Testing the duration first also keeps the division below from dividing by zero.
        if (_fallDuration <= 0.0f || elapsed >= _fallDuration)
            _falling = false;
        else
            y = _fromHeight + _fallCurve.Evaluate(elapsed / _fallDuration) * (y - _fromHeight);
    }
    target->SetLocalPosition({0.0f, y, 0.0f});
    target->SetLocalRotation(Quaternion::Euler(_rotX.At(t), 0.0f, _rotZ.At(t)));
}

void CarRenderAnimator::ApplyRestPose()
{
    if (Transform* target = _target.Get())
    {
        target->SetLocalPosition(Vector3::Zero());
        target->SetLocalRotation(Quaternion::Identity());
    }
}

void CarRenderAnimator::StartFalling()
{
    _falling = true;
    _fallingStartTime = Now();
}
