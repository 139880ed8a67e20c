#pragma once

#include "game/vehicle/InputModule.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/physics/Rigidbody.h"

// Moves the car's visible body: a "Gimbal" object follows the rigid body's position and heading at
// once and its pitch and roll at a limited rate; inside it the body rises with speed and leans into
// turns. Nothing here touches the physics.
class CarInverseGimbal : public Runtime::Component
{
public:
    // Set by the car's graphics module before Initialize.
    Runtime::Ref<Runtime::Transform> Source;
    Runtime::Ref<Runtime::Rigidbody> Rigidbody;
    Runtime::Ref<::InputModule> InputModule;

    // Once: creates the parentless "Gimbal" and the "RotationPivot" and moves this body under the
    // gimbal, keeping its local values.
    void Initialize();
    // Snaps the gimbal to the source at once (after a reset to the track).
    void ApplySourceValues();
    void Update() override;
    void OnDestroy() override;

    bool IsInitialized() const { return _initialized; }
    Runtime::Transform* Gimbal() const { return _gimbal.Get(); }
    Runtime::Transform* RotationPoint() const { return _rotationPoint.Get(); }
    float RotationZ() const { return _rotationZ; }

    // Editor values.
    struct Settings
    {
        float GimbalAnglePerSeconds = 0.0f;
        float HeightMaxSpeed = 60.0f;
        float MaxHeight = 1.8f;
        Runtime::AnimationCurve HeightCurve;
        float HeightChangePerSecond = 1.0f;
        Runtime::AnimationCurve HeightRotationCurve;
        Runtime::AnimationCurve RotationZCurve;
        float RotationZSpeed = 60.0f;
    };
    void SetSettings(Settings settings);

private:
    Runtime::Ref<Runtime::Transform> _gimbal;
    float _gimbalAnglePerSeconds = 0.0f;
    float _heightMaxSpeed = 60.0f;
    float _maxHeight = 1.8f;
    Runtime::AnimationCurve _heightCurve;
    float _heightChangePerSecond = 1.0f;
    Runtime::AnimationCurve _heightRotationCurve;
    Runtime::AnimationCurve _rotationZCurve;
    float _rotationZSpeed = 60.0f;
    Runtime::Ref<Runtime::Transform> _rotationPoint;
    float _rotationZ = 0.0f;
    bool _initialized = false;
    bool _followsSource = false;
};
