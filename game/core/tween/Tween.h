#pragma once

#include "game/core/common/ManagedComponent.h"
#include "game/core/tween/IPlayable.h"
#include "game/core/tween/TweenState.h"
#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/core/Ref.h"
#include "runtime/math/AnimationCurve.h"

namespace Hollowpine::Core::Tween2
{

// Maps time through an easing curve to a value written into a target. Owns the timing: start delay,
// loops with a delay between them, direction, pause and resume, and five notifications. Stepped by
// the UpdateManager; a tween without a target skips its steps (its state does not advance).
class Tween : public Common::ManagedComponent, public IPlayable
{
public:
    Tween();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void ManagedUpdate() override;

    void StartAnimation(bool reverse) override;
    void PauseAnimation() override;
    void StopAnimation() override;
    void StopAnimationAtTheEnd() override;
    void ResetAnimation();
    void Reset();

    TweenState State() const { return _state; }

    Runtime::Object* Target() const { return _target.Get(); }
    void SetTarget(Runtime::Object* target) { _target = target; }
    const Runtime::AnimationCurve& Curve() const { return _curve; }
    void SetCurve(Runtime::AnimationCurve curve) { _curve = std::move(curve); }
    void SetPlayOnStart(bool value) { _playOnStart = value; }
    void SetPlayOnEnable(bool value) { _playOnEnable = value; }
    void SetIgnoreTimeScale(bool value) { _ignoreTimeScale = value; }
    // 0 or less loops for ever.
    void SetLoopCount(int count) { _loopCount = count; }
    void SetStartOffset(float offset) { _startOffset = offset; }
    void SetStartDelay(float seconds) { _startDelay = seconds; }
    void SetLoopDelay(float seconds) { _loopDelay = seconds; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Reverse() const { return _reverse; }
    void SetReverse(bool value) { _reverse = value; }

    Runtime::Event<>& OnStart() { return _onStart; }
    Runtime::Event<>& OnFirstLoopBegin() { return _onFirstLoopBegin; }
    Runtime::Event<>& OnLoopBegin() { return _onLoopBegin; }
    Runtime::Event<>& OnLoopEnd() { return _onLoopEnd; }
    Runtime::Event<>& OnStop() { return _onStop; }

protected:
    // Writes one curve value into the target; throws the kind's error for a target it does not take.
    virtual void OnUpdate(float curveValue) = 0;
    virtual void OnReset() {}
    // Kinds whose target is not a scene object (a material) widen this.
    virtual bool HasTarget() const { return _target.Get() != nullptr; }

    // The target as a component, or null when it is none or another kind of object.
    Runtime::Component* TargetComponent() const;
    // Raised by a kind that finds a target it does not take.
    [[noreturn]] static void Unsupported(const char* message);

    Runtime::Ref<Runtime::Object> _target;

private:
    float Evaluate(float x) const { return _curve.Evaluate(x); }

    Runtime::AnimationCurve _curve;
    bool _playOnStart = false;
    bool _playOnEnable = false;
    bool _ignoreTimeScale = false;
    int _loopCount = 1;
    float _startOffset = 0.0f;
    float _startDelay = 0.0f;
    float _loopDelay = 0.0f;
    float _duration = 1.0f;
    bool _reverse = false;

    Runtime::Event<> _onStart;
    Runtime::Event<> _onFirstLoopBegin;
    Runtime::Event<> _onLoopBegin;
    Runtime::Event<> _onLoopEnd;
    Runtime::Event<> _onStop;

    float _elapsedTime = 0.0f;
    float _time = 0.0f;
    int _loop = 0;
    TweenState _state = TweenState::Stopped;
    TweenState _pausedInState = TweenState::None;
};

} // namespace Hollowpine::Core::Tween2
