#pragma once

#include "runtime/core/Component.h"

// Shakes the race camera from the scene: on demand, or as soon as it becomes active.
class CallCameraShake : public Runtime::Component
{
public:
    void OnEnable() override;
    void Shake();

    bool _shakeOnEnable = false;
    float Force = 0.5f;
    float Duration = 0.3f;
};
