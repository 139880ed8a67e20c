#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector2.h"

// Turns a showcase: the polar pivot spins on its own, and a pointer drag turns it and tilts the
// elevate pivot within limits.
class Rotator : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void Update() override;

    // A press and the drag that follows, in screen pixels.
    void OnPointerDown(Runtime::Vector2 position);
    void OnDrag(Runtime::Vector2 position);
    // Turns by a pointer movement in pixels.
    void Rotate(Runtime::Vector2 delta);

    Runtime::Ref<Runtime::Transform> _polarTransform;
    float _automaticRotationSpeed = 10.0f;
    float _manualRotationCoeffX = 0.3f;
    float _manualRotationCoeffY = 0.3f;
    Runtime::Ref<Runtime::Transform> _elevateTransform;
    float _elevationMin = -10.0f;
    float _elevationMax = 45.0f;

private:
    Runtime::Vector2 _lastPointerPosition;
    Runtime::Vector2 _startPointerPosition;
};
