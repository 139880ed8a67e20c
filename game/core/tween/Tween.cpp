#include "game/core/tween/Tween.h"

#include "runtime/core/Time.h"

#include <stdexcept>

namespace Hollowpine::Core::Tween2
{

Tween::Tween() : _curve(Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

Runtime::Component* Tween::TargetComponent() const
{
    return dynamic_cast<Runtime::Component*>(_target.Get());
}

void Tween::Unsupported(const char* message)
{
    throw std::runtime_error(message);
}

void Tween::OnEnable()
{
    ManagedComponent::OnEnable();
    if (_playOnEnable)
        StartAnimation(_reverse);
}

// Leaves the update manager; the state is kept for when the object comes back.
void Tween::OnDisable()
{
    ManagedComponent::OnDisable();
}

void Tween::Start()
{
    if (_playOnStart)
        StartAnimation(_reverse);
}

void Tween::StartAnimation(bool reverse)
{
    _reverse = reverse;
    if (_pausedInState == TweenState::None)
    {
        _loop = 0;
        _time = _elapsedTime;
        // The first pose shows on the frame it was started.
        if (_state == TweenState::Stopped && _startDelay == 0.0f && HasTarget())
            OnUpdate(Evaluate(reverse ? 1.0f : 0.0f));
        _state = TweenState::Start;
    }
    else
    {
        _state = _pausedInState;
    }
    _pausedInState = TweenState::None;
    _onStart.Raise();
}

void Tween::PauseAnimation()
{
    // A second pause keeps the state of the first, so the next start still resumes it.
    if (_pausedInState == TweenState::None)
        _pausedInState = _state;
    _state = TweenState::Stopped;
}

void Tween::StopAnimation()
{
    ResetAnimation();
    _state = TweenState::Stop;
    // 2 is the end of a clamping curve and the start of a ping-pong one, where its loop ends.
    if (HasTarget())
        OnUpdate(Evaluate(_reverse ? 0.0f : 2.0f));
}

void Tween::StopAnimationAtTheEnd()
{
    ResetAnimation();
    _state = TweenState::Stop;
    if (HasTarget())
        OnUpdate(Evaluate(_reverse ? 2.0f : 0.0f));
}

void Tween::ResetAnimation()
{
    _loop = 0;
    _time = _elapsedTime;
}

void Tween::Reset()
{
    ResetAnimation();
    OnReset();
}

// Each transient state stores its successor before raising its notification, so a handler reads the
// new state, and a handler that starts or stops the tween is obeyed in the same frame.
void Tween::ManagedUpdate()
{
    if (!HasTarget())
        return;
    if (_state != TweenState::Stopped)
        _elapsedTime += _ignoreTimeScale ? Runtime::Time::UnscaledDeltaTime() : Runtime::Time::DeltaTime();
    // A zero-length loop repeating for ever completes once per frame, not endlessly within one.
    bool looped = false;
    for (;;)
    {
        const float e = _elapsedTime - _time;
        switch (_state)
        {
        case TweenState::Stop:
            _state = TweenState::Stopped;
            _onStop.Raise();
            break;
        case TweenState::Start:
            if (e < _startDelay)
                return;
            _time += _startDelay;
            _state = TweenState::Started;
            break;
        case TweenState::Started:
            _state = TweenState::Run;
            _onFirstLoopBegin.Raise();
            break;
        case TweenState::Run:
            if (looped && _duration <= 0.0f)
                return;
            _state = TweenState::Running;
            _onLoopBegin.Raise();
            break;
        case TweenState::Running:
        {
            const float t = (_duration > 0.0f ? e / _duration : 1.0f) + _startOffset;
            float x = _reverse ? 1.0f - t : t;
            if (_curve.PostWrapMode() == Runtime::WrapMode::PingPong)
                x *= 2.0f;
            OnUpdate(Evaluate(x));
            if (_state != TweenState::Running)
                break;
            if (e < _duration)
                return;
            // The overshoot carries into the next loop.
            _time += _duration;
            ++_loop;
            looped = true;
            if (_loopCount > 0 && _loop >= _loopCount)
            {
                _loop = 0;
                _state = TweenState::Stop;
                _onLoopEnd.Raise();
            }
            else
            {
                _state = TweenState::Wait;
            }
            break;
        }
        case TweenState::Wait:
            _state = TweenState::Waiting;
            _onLoopEnd.Raise();
            break;
        case TweenState::Waiting:
            if (e < _loopDelay)
                return;
            _time += _loopDelay;
            _state = TweenState::Run;
            break;
        case TweenState::Stopped:
        case TweenState::None:
            return;
        }
    }
}

} // namespace Hollowpine::Core::Tween2
