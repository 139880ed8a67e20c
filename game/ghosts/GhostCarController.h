#pragma once

#include "game/ghosts/format/GhostMovementFrame.h"
#include "game/vehicle/BaseModule.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"

#include <vector>

// Moves one ghost car along its recorded frames in step with game time. After a stall it advances at
// most one segment per rendered frame, so a ghost catches up smoothly instead of jumping.
class GhostCarController : public BaseModule
{
public:
    struct Pose
    {
        Runtime::Vector3 Position;
        Runtime::Quaternion Rotation;
    };

    // The transform moved; the module's own object until the template sets another.
    void SetBody(Runtime::Transform& body) { _body = body; }

    // Starts playback of frames now (game time). The frames are copied once here, never per frame.
    void Run(std::vector<GhostMovementFrame> frames);
    bool IsRunning() const { return !_frames.empty(); }
    int CurrentFrame() const { return _frame; }

    // One playback step at `elapsed` seconds since the start: may advance frame by one and returns the
    // pose to show. frames must not be empty.
    static Pose Evaluate(const std::vector<GhostMovementFrame>& frames, int& frame, float elapsed);

    void Update() override;

private:
    Runtime::Ref<Runtime::Transform> _body;
    float _startTime = 0.0f;
    std::vector<GhostMovementFrame> _frames;
    int _frame = 0;
};
