/*
 * Advances a turntable's angle by one frame, spinning near the target and easing towards it from
 * further away.
 */
#include "game/previews/CarRenderSettings.h"

#include "runtime/math/Mathf.h"

#include <cmath>

void CarRenderSettings::StepRotation(float frameTime)
{
    if (std::abs(_targetRotation - _currentRotation) < 0.1f)
    {
        if (_autoRotationSpeed < 4.0f)
            _autoRotationSpeed += 3.0f * frameTime;
        // Both angles move together, so the spin does not open a gap that would end it.
        _targetRotation += _autoRotationSpeed * frameTime;
        _currentRotation += _autoRotationSpeed * frameTime;
    }
    else
    {
        _autoRotationSpeed = 0.0f;
    }
    // A gap of 20 with no earlier delta and a frame time of 1/60 moves 10 × 0.3 = 3 degrees.
    const float delta =
        _lastRotationDelta + ((_targetRotation - _currentRotation) * 0.5f - _lastRotationDelta) *
                                 Runtime::Mathf::Clamp(frameTime * 18.0f, 0.0f, 1.0f);
    _currentRotation += delta;
    _lastRotationDelta = delta;
}
