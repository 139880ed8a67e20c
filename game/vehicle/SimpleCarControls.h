#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/SpeedLimitOnCollisionModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/Rigidbody.h"

#include <vector>

class IAccelerationSource;

// The car's force model, run every physics step: drag along and across the heading referred to the
// maximum speed, steering torque, throttle or brake from speed curves and the thrust of every
// acceleration source, the last two scaled by how well the ground points touch the ground. All forces
// are accelerations (mass does not matter). The speed curves are keyed by km/h.
class SimpleCarControls : public BaseModule, public ISpeedometer
{
public:
    void Initialize() override;
    void InitializeDependencies() override;
    void FixedUpdate() override;

    // ISpeedometer, m/s.
    float CurrentSpeed() const override;
    float MaxSpeed() const override { return _maxForwardSpeed; }
    // Degrees per second about the world up axis.
    float CurrentSteerSpeed() const;
    float CurrentMaxSteerSpeed() const;
    // Velocity in the body's own axes (x sideways, y up, z forward).
    Runtime::Vector3 GetLocalVelocity() const;
    float GetForwardVelocity() const { return GetLocalVelocity().z; }
    // The ground-contact ratio C (0..1) of the latest physics step.
    float ControlsCoefficient() const { return _controlsCoefficient; }

    // Tuning the car parameters overwrite.
    float Acceleration() const { return _accelerationForce; }
    void SetAcceleration(float value) { _accelerationForce = value; }
    float BrakeEfficiency() const { return _brakeEfficiency; }
    void SetBrakeEfficiency(float value) { _brakeEfficiency = value; }
    // m/s.
    float MaxForwardSpeed() const { return _maxForwardSpeed; }
    void SetMaxForwardSpeed(float value) { _maxForwardSpeed = value; }
    // rad/s.
    float MaxSteerSpeed() const { return _maxSteerSpeed; }
    void SetMaxSteerSpeed(float value) { _maxSteerSpeed = value; }
    float SteerForce() const { return _steerForce; }
    void SetSteerForce(float value) { _steerForce = value; }
    float SidewaysDragMultiplier() const { return _sidewaysDragMultiplier; }
    void SetSidewaysDragMultiplier(float value) { _sidewaysDragMultiplier = value; }

    // Editor values, set by the car template.
    struct Curves
    {
        Runtime::AnimationCurve AccelerationBySpeed;
        Runtime::AnimationCurve BrakeForceBySpeed;
        Runtime::AnimationCurve ForwardDragMultiplierBySpeed;
        Runtime::AnimationCurve SidewaysDragMultiplierBySpeed;
        Runtime::AnimationCurve ControlsRatioByDistanceFromGround;
    };
    void SetCurves(Curves curves);
    const Runtime::AnimationCurve& AccelerationCurveBySpeed() const { return _accelerationCurveBySpeed; }
    const Runtime::AnimationCurve& ForwardDragMultiplierCurveBySpeed() const
    {
        return _forwardDragMultiplierCurveBySpeed;
    }
    void SetCenterOfMass(Runtime::Transform& centerOfMass) { _centerOfMass = centerOfMass; }
    // Ray origins; each casts along its own forward axis.
    void SetGroundPoints(std::vector<Runtime::Ref<Runtime::Transform>> points)
    {
        _groundPoints = std::move(points);
    }
    void SetDistanceFromGround(float minDistance, float maxDistance);

private:
    struct AccelerationSource
    {
        Runtime::Ref<Runtime::Component> Owner;
        IAccelerationSource* Source;
    };

    void SetUp();
    float ComputeControlsCoefficient() const;

    Runtime::Ref<Runtime::Transform> _centerOfMass;
    float _accelerationForce = 0.0f;
    float _brakeEfficiency = 1.0f;
    float _sidewaysDragMultiplier = 2.0f;
    float _maxForwardSpeed = 0.0f;
    Runtime::AnimationCurve _accelerationCurveBySpeed;
    Runtime::AnimationCurve _brakeForceCurveBySpeed;
    Runtime::AnimationCurve _forwardDragMultiplierCurveBySpeed;
    Runtime::AnimationCurve _sidewaysDragMultiplierCurveBySpeed;
    float _steerForce = 0.0f;
    float _maxSteerSpeed = 0.0f;
    std::vector<Runtime::Ref<Runtime::Transform>> _groundPoints;
    float _minDistanceFromGround = 0.0f;
    float _maxDistanceFromGround = 1.0f;
    Runtime::AnimationCurve _controlsRatioByDistanceFromGround;
    Runtime::Ref<InputModule> _inputModule;
    Runtime::Ref<Runtime::Rigidbody> _rigidbody;
    std::vector<AccelerationSource> _accelerationSources;
    Runtime::Ref<Runtime::Transform> _cachedTransform;
    bool _initialized = false;
    Runtime::Ref<SpeedLimitOnCollisionModule> _speedLimitOnCollision;
    bool firstFixedUpdate = true;

    float _controlsCoefficient = 0.0f;
    Runtime::ScopedSubscription _inputEnabled;
};
