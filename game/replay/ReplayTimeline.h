#pragma once

#include "game/ghosts/GhostCarController.h"
#include "game/ghosts/format/GhostMovementFrame.h"

#include <array>
#include <cstddef>
#include <vector>

// The clock of a replay over several recorded runs that share one time base (the race's start): play,
// pause, seek and a playback speed. Poses come from the ghost playback's own interpolation, so a run
// shows here exactly as it does behind the player in a race. Nothing is allocated after construction.
class ReplayTimeline
{
public:
    using Pose = GhostCarController::Pose;

    static constexpr size_t MaxRuns = 8; // the player's run and seven ghosts
    static constexpr std::array<float, 5> Speeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    static constexpr size_t NormalSpeed = 2;

    // Runs beyond MaxRuns are left out; a run without frames is kept but has no pose.
    explicit ReplayTimeline(std::vector<std::vector<GhostMovementFrame>> runs);

    size_t RunCount() const { return _runs.size(); }
    bool HasPose(size_t run) const { return run < _runs.size() && !_runs[run].empty(); }
    // The pose of a run at the current time. The run must have frames.
    Pose PoseOf(size_t run) const;
    // The pose of frames at any time, through the ghost playback's step.
    static Pose PoseAt(const std::vector<GhostMovementFrame>& frames, float time);

    // The latest frame time of all runs: where playback stops.
    float Duration() const { return _duration; }
    float CurrentTime() const { return _time; }
    bool Playing() const { return _playing; }
    float Speed() const { return Speeds[_speed]; }
    size_t SpeedIndex() const { return _speed; }

    // Plays from the start again once the end was reached.
    void Play();
    void Pause() { _playing = false; }
    void TogglePlay() { _playing ? Pause() : Play(); }
    // Clamped to [0, Duration]; keeps playing or paused as it was.
    void Seek(float time);
    void SeekNormalized(float fraction) { Seek(fraction * _duration); }
    float NormalizedTime() const { return _duration > 0.0f ? _time / _duration : 0.0f; }
    // Index into Speeds; anything else is ignored.
    void SetSpeedIndex(size_t index);
    // The next speed, back to the slowest after the fastest.
    void CycleSpeed() { SetSpeedIndex((_speed + 1) % Speeds.size()); }

    // Advances by a real-time step times the speed while playing; stops at the end.
    void Advance(float realDelta);

private:
    std::vector<std::vector<GhostMovementFrame>> _runs;
    float _duration = 0.0f;
    float _time = 0.0f;
    bool _playing = true;
    size_t _speed = NormalSpeed;
};
