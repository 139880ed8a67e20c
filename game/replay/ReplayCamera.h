#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector2.h"

// The viewer's camera over one car: chase (behind and above it, looking along its heading) or orbit
// (around it at a distance, turned by dragging). Placed from the car's pose every frame without
// smoothing, so a scrubbed or paused replay frames the car at once.
class ReplayCamera : public Runtime::Component
{
public:
    enum class Mode
    {
        Chase,
        Orbit,
    };

    void SetTarget(Runtime::Transform* target);
    Runtime::Transform* Target() const { return _target.Get(); }
    Mode GetMode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    // The orbit starts from behind the car, where the chase camera was.
    void ToggleMode();

    // A drag in screen pixels (y up) turns the orbit: across for the heading, up and down for the height.
    void Orbit(Runtime::Vector2 pixels);
    float Yaw() const { return _yaw; }
    float Pitch() const { return _pitch; }

    // Where the camera stands and looks for a car pose; applied in LateUpdate.
    void Place();
    void LateUpdate() override { Place(); }

    float ChaseDistance = 7.5f;
    float ChaseHeight = 2.8f;
    float OrbitDistance = 11.0f;
    float DegreesPerPixel = 0.3f;
    float MinPitch = 5.0f;
    float MaxPitch = 80.0f;

private:
    Runtime::Ref<Runtime::Transform> _target;
    Mode _mode = Mode::Chase;
    float _yaw = 0.0f; // world heading of the orbit, degrees
    float _pitch = 25.0f;
};
