/*
 * Collects timed poses of one target object. StartRecord resets the clock and the list and
 * launches the Sampling routine, which adds frames through RecordFrame until StopRecord ends it
 * and moves the list out.
 */
#include "game/ghosts/GhostRecorder.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace
{
// Corrects by one turn at most, so the input must lie within a turn of the range: 370 gives 10 and
// -90 gives 270.
float Wrap360(float degrees)
{
    if (degrees >= 360.0f)
        degrees -= 360.0f;
    if (degrees < 0.0f)
        degrees += 360.0f;
    // A value a hair below 0 can round up to 360 after the addition.
    return degrees >= 360.0f ? 0.0f : degrees;
}
} // namespace

void GhostRecorder::StartRecord(Runtime::GameObject& target, float interval)
{
    if (_recording)
        StopRoutine(_routine);
    _target = target;
    _interval = interval;
    _startRecordTime = Runtime::Time::SecondsAsDouble();
    _lastRecordedFrameTime = _startRecordTime - interval;
    _recordedMovement.clear();
    _recordedMovement.reserve(ReservedFrames);
    _recording = true;
    _routine = StartRoutine(Sampling());
}

std::optional<std::vector<GhostMovementFrame>> GhostRecorder::StopRecord()
{
    if (!_recording)
        return std::nullopt;
    StopRoutine(_routine);
    _recording = false;
    // Sampled after the routine has stopped, so the list ends with the pose at the moment of
    // stopping.
    RecordFrame();
    return std::exchange(_recordedMovement, {});
}

Runtime::Routine GhostRecorder::Sampling()
{
    // The first attempt always samples: now - interval + interval need not give now back exactly.
    bool first = true;
    while (true)
    {
        const double now = Runtime::Time::SecondsAsDouble();
        // Attempts come about 0.25 s apart, so a shorter interval has no further effect; with 0.4
        // the attempt at 0.25 is skipped and the one at 0.5 samples.
        if (first || now >= _lastRecordedFrameTime + _interval)
        {
            first = false;
            _lastRecordedFrameTime = now;
            RecordFrame();
        }
        co_await Runtime::Wait(RecordFrameDurationS);
    }
}

void GhostRecorder::RecordFrame()
{
    Runtime::GameObject* target = _target.Get();
    if (target == nullptr)
        return;
    const Runtime::Transform& transform = target->GetTransform();
    const Runtime::Vector3 euler = transform.EulerAngles();
    GhostMovementFrame frame;
    // Subtracting in double before narrowing keeps short frame times exact when the clock is
    // already large.
    frame.Time = static_cast<float>(Runtime::Time::SecondsAsDouble() - _startRecordTime);
    frame.Position = transform.Position();
    frame.RotationEuler = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    _recordedMovement.push_back(frame);
}
