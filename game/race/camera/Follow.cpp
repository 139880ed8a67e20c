/*
 * Closes in on the target by at most _speed times the frame time, without overshooting.
 */
#include "game/race/camera/Follow.h"

#include "runtime/core/Time.h"

void Follow::LateUpdate()
{
    if (Runtime::Transform* target = _target.Get())
        GetTransform().SetPosition(Runtime::Vector3::MoveTowards(
            GetTransform().Position(), target->Position(), _speed * Runtime::Time::DeltaTime()));
}
