#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"

// The floating of a turntable car: height, pitch and roll each swing along their own curve, and a
// fall-in from above when the car first shows. The ranges and curves come from the car template.
class CarRenderAnimator : public Runtime::Component
{
public:
    struct Channel
    {
        float Min = 0.0f;
        float Max = 0.0f;
        float Duration = 1.0f;
        Runtime::AnimationCurve Curve = Runtime::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);

        float At(float time) const;
    };

    void Awake() override;

    void SetTarget(Runtime::Transform* target) { _target = target; }
    Runtime::Transform* Target() const { return _target.Get(); }
    void SetPositionY(Channel channel) { _posY = std::move(channel); }
    void SetRotationX(Channel channel) { _rotX = std::move(channel); }
    void SetRotationZ(Channel channel) { _rotZ = std::move(channel); }
    void SetFall(float fromHeight, float duration, Runtime::AnimationCurve curve);

    // The floating pose at the current time (falling in if a fall is running).
    void ApplyFramePose();
    // Position zero, no rotation: what an OnChange picture shows.
    void ApplyRestPose();
    void StartFalling();
    bool Falling() const { return _falling; }

private:
    static float Now();

    Runtime::Ref<Runtime::Transform> _target;
    Channel _posY;
    Channel _rotX;
    Channel _rotZ;
    float _fromHeight = 0.0f;
    float _fallDuration = 0.5f;
    Runtime::AnimationCurve _fallCurve = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _startTime = 0.0f;
    bool _falling = false;
    float _fallingStartTime = 0.0f;
};
