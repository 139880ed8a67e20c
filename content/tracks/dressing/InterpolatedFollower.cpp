/*
 * Smooths only the position: FixedUpdate saves the target's position and Update blends from there
 * to the current one, while the rotation is taken from the target as it is.
 */
#include "content/tracks/dressing/InterpolatedFollower.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

void InterpolatedFollower::FixedUpdate()
{
    // Before the physics step: where the target is now is where the next step starts from.
    if (const Runtime::Transform* target = _target.Get())
    {
        _beforeStep = target->Position();
        _stepped = true;
    }
}

void InterpolatedFollower::Update()
{
    const Runtime::Transform* target = _target.Get();
    if (!target)
        return;
    const Runtime::Vector3 now = target->Position();
    Runtime::Vector3 position = now;
    if (_stepped)
    {
        const float step = Runtime::Time::FixedDeltaTime();
        // With a step of 0.02 s, a frame 0.005 s after the last one gets alpha 0.25. Before the
        // first FixedUpdate there is no saved position to blend from.
        const float alpha =
            Runtime::Mathf::Clamp01((Runtime::Time::Seconds() - Runtime::Time::FixedTime()) / step);
        position = Runtime::Vector3::Lerp(_beforeStep, now, alpha);
    }
    GetTransform().SetPositionAndRotation(position, target->Rotation() * _rotationOffset);
}
