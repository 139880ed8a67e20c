/*
 * Each LateUpdate maps the car's local forward speed through a clamped ratio and a curve to the
 * camera's field of view.
 */
#include "game/race/camera/FOVController.h"

#include "game/vehicle/SimpleCarControls.h"
#include "runtime/math/Mathf.h"

void FOVController::SetCarControls(SimpleCarControls* controls)
{
    _simpleCarControls = controls;
}

float FOVController::FieldOfViewAt(float z) const
{
    const float span = _maxVelocity - _minVelocity;
    // With the defaults, speed 75 gives t 0.5 and 67.5 degrees; an empty speed range becomes a
    // step at _maxVelocity.
    const float t = span > 0.0f ? (Runtime::Mathf::Clamp(z, _minVelocity, _maxVelocity) - _minVelocity) / span
                                : (z >= _maxVelocity ? 1.0f : 0.0f);
    const float r = Runtime::Mathf::Clamp01(_ratioCurve.Evaluate(t));
    return _minFOV + r * (_maxFOV - _minFOV);
}

void FOVController::LateUpdate()
{
    if (!_camera || !_simpleCarControls)
        return;
    _camera->SetFieldOfView(FieldOfViewAt(_simpleCarControls->GetLocalVelocity().z));
}
