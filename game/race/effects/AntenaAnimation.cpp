/*
 * Differentiates the control object's position three times across frames and blends the results
 * into two animator parameters. Each Update needs the previous frame's position, velocity and
 * acceleration, so it replaces them only after all three new values are worked out.
 */
#include "game/race/effects/AntenaAnimation.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

using Runtime::Vector3;

float AntenaAnimation::Blend(float v, float a, float j, const std::array<float, 3>& c)
{
    return Runtime::Mathf::Clamp(v * c[0] + a * c[1] + j * c[2], -0.99f, 0.99f) * 0.5f + 0.5f;
}

void AntenaAnimation::Start()
{
    // From rest where it stands, not from a leap out of the origin on the first frame.
    if (const Runtime::Transform* control = _controlTransform.Get())
        _oldPosition = control->Position();
}

void AntenaAnimation::Update()
{
    const float dt = Runtime::Time::DeltaTime();
    const Runtime::Transform* control = _controlTransform.Get();
    if (dt <= 0.0f || !control)
        return;
    const Vector3 position = control->Position();
    const Vector3 velocity = control->InverseTransformDirection((position - _oldPosition) / dt);
    // Both velocities are in the axes of their own frame, so turning at a steady world velocity
    // also registers as acceleration and sways the antenna.
    const Vector3 acceleration = (velocity - _oldVelocity) / dt;
    const Vector3 jerk = (acceleration - _oldAcceleration) / dt;
    _oldPosition = position;
    _oldVelocity = velocity;
    _oldAcceleration = acceleration;
    if (AnimatorParameters* animator = _animator.Get())
    {
        animator->SetFloat(BackFront, Blend(velocity.x, acceleration.x, jerk.x, _backFrontCoeffs));
        animator->SetFloat(LeftRight, Blend(velocity.z, acceleration.z, jerk.z, _leftRightCoeffs));
    }
}
