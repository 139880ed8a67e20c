#include "game/replay/ReplayTimeline.h"

#include "runtime/math/Mathf.h"

#include <algorithm>

ReplayTimeline::ReplayTimeline(std::vector<std::vector<GhostMovementFrame>> runs) : _runs(std::move(runs))
{
    if (_runs.size() > MaxRuns)
        _runs.resize(MaxRuns);
    for (const std::vector<GhostMovementFrame>& frames : _runs)
        for (const GhostMovementFrame& frame : frames)
            _duration = std::max(_duration, frame.Time);
}

ReplayTimeline::Pose ReplayTimeline::PoseAt(const std::vector<GhostMovementFrame>& frames, float time)
{
    // The segment holding `time` starts at the last frame not later than it. The playback step moves
    // at most one frame forward, so it is handed the frame before that segment and takes the step
    // itself: every segment interpolates, the last one too, and past the end the car stands parked.
    const auto later = std::upper_bound(frames.begin(), frames.end(), time,
                                        [](float t, const GhostMovementFrame& f) { return t < f.Time; });
    const int segment = static_cast<int>(later - frames.begin()) - 1;
    int frame = std::max(segment - 1, 0);
    return GhostCarController::Evaluate(frames, frame, time);
}

ReplayTimeline::Pose ReplayTimeline::PoseOf(size_t run) const
{
    return PoseAt(_runs[run], _time);
}

void ReplayTimeline::Play()
{
    if (_time >= _duration)
        _time = 0.0f;
    _playing = true;
}

void ReplayTimeline::Seek(float time)
{
    _time = Runtime::Mathf::Clamp(time, 0.0f, _duration);
}

void ReplayTimeline::SetSpeedIndex(size_t index)
{
    if (index < Speeds.size())
        _speed = index;
}

void ReplayTimeline::Advance(float realDelta)
{
    if (!_playing || realDelta <= 0.0f)
        return;
    _time += realDelta * Speeds[_speed];
    if (_time >= _duration)
    {
        _time = _duration;
        _playing = false;
    }
}
