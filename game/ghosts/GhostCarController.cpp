/*
 * Plays a recorded run on a ghost car. Run stores the frames and the start time, and Update then
 * turns the time since the start into a pose through Evaluate and writes it to the body. The
 * current segment index lives in _frame and moves forward from one update to the next.
 */
#include "game/ghosts/GhostCarController.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

void GhostCarController::Run(std::vector<GhostMovementFrame> frames)
{
    _frames = std::move(frames);
    _startTime = Runtime::Time::Seconds();
    // Starting again replaces a playback under way, so the index must return to the first segment.
    _frame = 0;
}

GhostCarController::Pose GhostCarController::Evaluate(const std::vector<GhostMovementFrame>& frames,
                                                      int& frame, float elapsed)
{
    const int count = static_cast<int>(frames.size());
    // Tested before the advance, which keeps frame + 1 valid: with 5 frames, frame enters as 2 at
    // most, may become 3, and samples 3 and 4 are read.
    if (frame < count - 2)
    {
        if (frames[static_cast<size_t>(frame) + 1].Time <= elapsed)
            ++frame;
        const GhostMovementFrame& a = frames[static_cast<size_t>(frame)];
        const GhostMovementFrame& b = frames[static_cast<size_t>(frame) + 1];
        // With samples at 1.0 and 1.5 and elapsed 1.25, t is 0.5. When elapsed is already past b,
        // the clamp holds the pose at b until a later call advances.
        const float span = b.Time - a.Time;
        // Two samples at the same instant: show the later one rather than divide by zero.
        const float t = span > 0.0f ? Runtime::Mathf::Clamp01((elapsed - a.Time) / span) : 1.0f;
        return Pose{a.Position + (b.Position - a.Position) * t,
                    Runtime::Quaternion::Lerp(Runtime::Quaternion::Euler(a.RotationEuler),
                                              Runtime::Quaternion::Euler(b.RotationEuler), t)};
    }
    const GhostMovementFrame& last = frames.back();
    return Pose{last.Position, Runtime::Quaternion::Euler(last.RotationEuler)};
}

void GhostCarController::Update()
{
    // Evaluate needs at least one frame, so nothing moves before Run or after a Run with no
    // frames.
    if (_frames.empty())
        return;
    Runtime::Transform* body = _body ? _body.Get() : &GetTransform();
    if (body == nullptr)
        return;
    const Pose pose = Evaluate(_frames, _frame, Runtime::Time::Seconds() - _startTime);
    body->SetPosition(pose.Position);
    body->SetRotation(pose.Rotation);
}
