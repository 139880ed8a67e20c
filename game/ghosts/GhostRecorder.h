#pragma once

#include "game/ghosts/format/GhostMovementFrame.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <optional>
#include <vector>

// Samples a transform's pose a few times per second of game time (so pauses leave no gap in the run).
// One recording at a time; the frame list is reserved up front so a running race allocates nothing.
class GhostRecorder : public Runtime::Component
{
public:
    // Pause between two sampling attempts.
    static constexpr float RecordFrameDurationS = 0.25f;
    // Room for a long race (about 17 minutes at one sample per 0.25 s) before the list grows.
    static constexpr size_t ReservedFrames = 4096;

    explicit GhostRecorder(float interval = 0.1f) : _interval(interval) {}

    // Starts a new recording of target (replacing one in progress), sampling at once.
    void StartRecord(Runtime::GameObject& target, float interval);
    // Stops sampling, takes one last sample and hands over the list; none when nothing was recording.
    std::optional<std::vector<GhostMovementFrame>> StopRecord();

    bool IsRecording() const { return _recording; }
    const std::vector<GhostMovementFrame>& RecordedMovement() const { return _recordedMovement; }

private:
    Runtime::Routine Sampling();
    void RecordFrame();

    float _interval;
    Runtime::Ref<Runtime::GameObject> _target;
    double _startRecordTime = 0.0;
    double _lastRecordedFrameTime = 0.0;
    std::vector<GhostMovementFrame> _recordedMovement;
    Runtime::RoutineHandle _routine;
    bool _recording = false;
};
