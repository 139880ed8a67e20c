/*
 * Each frame eases the stored sway towards the animator's values, then writes one shared rotation
 * to the joints; without an animator or joints it changes nothing.
 */
#include "content/tracks/dressing/AntennaBend.h"

#include "game/race/effects/AntenaAnimation.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"

void AntennaBend::LateUpdate()
{
    const AnimatorParameters* animator = _animator.Get();
    if (!animator || _joints.empty())
        return;
    // At 60 frames a second, 9 / 60 closes 0.15 of the gap; the clamp stops a long frame from
    // overshooting.
    const float ease = Runtime::Mathf::Clamp01(_responsiveness * Runtime::Time::DeltaTime());
    _backFront += ((animator->GetFloat(AntenaAnimation::BackFront) - 0.5f) * 2.0f - _backFront) * ease;
    _leftRight += ((animator->GetFloat(AntenaAnimation::LeftRight) - 0.5f) * 2.0f - _leftRight) * ease;
    // Five joints sharing 55 degrees get 11 each.
    const float share = _maxLean / static_cast<float>(_joints.size());
    // Back is a pitch towards −z; left a roll towards −x.
    const Runtime::Quaternion joint =
        Runtime::Quaternion::Euler(-_backFront * share, 0.0f, _leftRight * share);
    for (const Runtime::Ref<Runtime::Transform>& ref : _joints)
        if (Runtime::Transform* t = ref.Get())
            t->SetLocalRotation(joint);
}
