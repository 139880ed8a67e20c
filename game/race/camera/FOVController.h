#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/render/Camera.h"

#include "game/vehicle/SimpleCarControls.h"

// Widens the camera's field of view with the car's forward speed.
class FOVController : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    explicit FOVController(Runtime::Camera& camera) : _camera(&camera) {}

    void SetCarControls(SimpleCarControls* controls);
    void LateUpdate() override;

    // The field of view at forward speed z (m/s).
    float FieldOfViewAt(float z) const;

    float _minVelocity = 50.0f;
    float _maxVelocity = 100.0f;
    float _minFOV = 60.0f;
    float _maxFOV = 75.0f;
    Runtime::AnimationCurve _ratioCurve = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    Runtime::Ref<Runtime::Camera> _camera;
    Runtime::Ref<SimpleCarControls> _simpleCarControls;
};
