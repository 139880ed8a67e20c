/*
 * Moves the car by applying accelerations to its rigidbody in each physics step: drag, steering
 * torque, throttle or brake, and the thrust of other components. Initialize finds the body and the
 * thrust sources, InitializeDependencies looks up the input and speed limit modules, and
 * FixedUpdate combines them with a fresh ground-contact ratio. Both modules may be absent, but
 * without a rigidbody no force is applied. The first physics step may also freeze the body until
 * input is enabled.
 */
#include "game/vehicle/SimpleCarControls.h"

#include "game/vehicle/IAccelerationSource.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

namespace
{
constexpr float KmhPerMs = 3.6f;
constexpr float DegreesPerRadian = 57.29578f;

// velocity × coefficient, except that drag may stop a motion within one step but never reverse it: a
// low speed limit (a hit at walking pace sets one near zero) would otherwise make the step blow up.
float Drag(float velocity, float coefficient, bool stopAll, float dt)
{
    // The deceleration that brings this velocity to zero in exactly one step. At 2 m/s and a 0.02
    // s step it is 100, so a coefficient of -80, which asks for -160, is cut to -100.
    const float stop = dt > 0.0f ? velocity / dt : 0.0f;
    if (stopAll)
        return -stop;
    const float drag = velocity * coefficient;
    // The product is negative only when the drag opposes the motion, so a force along the motion
    // is not limited.
    if (Runtime::Mathf::Abs(drag) > Runtime::Mathf::Abs(stop) && drag * stop < 0.0f)
        return -stop;
    return drag;
}
} // namespace

void SimpleCarControls::SetCurves(Curves curves)
{
    _accelerationCurveBySpeed = std::move(curves.AccelerationBySpeed);
    _brakeForceCurveBySpeed = std::move(curves.BrakeForceBySpeed);
    _forwardDragMultiplierCurveBySpeed = std::move(curves.ForwardDragMultiplierBySpeed);
    _sidewaysDragMultiplierCurveBySpeed = std::move(curves.SidewaysDragMultiplierBySpeed);
    _controlsRatioByDistanceFromGround = std::move(curves.ControlsRatioByDistanceFromGround);
}

void SimpleCarControls::SetDistanceFromGround(float minDistance, float maxDistance)
{
    _minDistanceFromGround = minDistance;
    _maxDistanceFromGround = maxDistance;
}

void SimpleCarControls::Initialize()
{
    _cachedTransform = GetTransform();
    _accelerationSources.clear();
    // The search starts at the top of the hierarchy, so thrust sources need not sit below this
    // component or be modules.
    Runtime::GameObject& root = GetTransform().Root().GetGameObject();
    for (IAccelerationSource* source : root.GetComponentsInChildren<IAccelerationSource>(true))
    {
        // The interface pointer alone cannot tell whether its object still exists, so a reference
        // to the owning component is kept beside it. A source that is not a component is left out.
        if (auto* owner = dynamic_cast<Runtime::Component*>(source))
            _accelerationSources.push_back({Runtime::Ref<Runtime::Component>(owner), source});
    }
    SetUp();
    _initialized = true;
}

void SimpleCarControls::InitializeDependencies()
{
    ModulesController* controller = Controller();
    _inputModule = controller ? controller->GetModule<InputModule>() : nullptr;
    _speedLimitOnCollision = controller ? controller->GetModule<SpeedLimitOnCollisionModule>() : nullptr;
}

void SimpleCarControls::SetUp()
{
    _rigidbody = GetComponent<Runtime::Rigidbody>();
    if (!_rigidbody)
        return;
    if (_centerOfMass)
        _rigidbody->SetCenterOfMass(_centerOfMass->LocalPosition());
    // The body takes this limit when SetUp runs, so SetMaxSteerSpeed has to be called before
    // Initialize to affect it.
    _rigidbody->SetMaxAngularVelocity(_maxSteerSpeed);
}

float SimpleCarControls::CurrentSpeed() const
{
    return _rigidbody ? _rigidbody->Velocity().Magnitude() : 0.0f;
}

float SimpleCarControls::CurrentSteerSpeed() const
{
    return _rigidbody ? _rigidbody->AngularVelocity().y * DegreesPerRadian : 0.0f;
}

float SimpleCarControls::CurrentMaxSteerSpeed() const
{
    return _rigidbody ? _rigidbody->MaxAngularVelocity() * DegreesPerRadian : 0.0f;
}

Runtime::Vector3 SimpleCarControls::GetLocalVelocity() const
{
    if (!_rigidbody)
        return Runtime::Vector3::Zero();
    // Undoing the body's rotation turns world velocity into its own axes: a car facing world +x
    // and moving that way at 10 m/s gets (0, 0, 10).
    return Runtime::Quaternion::Inverse(_rigidbody->Rotation()) * _rigidbody->Velocity();
}

// Averages the contact ratio over the full number of ground points. A miss, an obstacle or a lost
// point adds nothing but still counts in the divisor: with two of four points at ratio 1 and two
// in the air, the result is 0.5.
float SimpleCarControls::ComputeControlsCoefficient() const
{
    if (_groundPoints.empty())
        return 0.0f;
    const float range = _maxDistanceFromGround - _minDistanceFromGround;
    float sum = 0.0f;
    for (const Runtime::Ref<Runtime::Transform>& point : _groundPoints)
    {
        const Runtime::Transform* origin = point.Get();
        if (!origin)
            continue;
        Runtime::RaycastHit hit;
        // The car's own body is never its ground.
        if (!Runtime::Physics::Raycast(origin->Position(), origin->Forward().Normalized(), hit,
                                       _maxDistanceFromGround, Runtime::Physics::DefaultRaycastLayers,
                                       Runtime::QueryTriggerInteraction::UseGlobal, _rigidbody.Get()))
            continue;
        if (hit.collider->CompareTag("Obstacle"))
            continue;
        // Maps the minimum distance to 0 and the maximum to 1: with limits 0.2 and 1.2, a hit at
        // 0.7 gives 0.5. A hit nearer than the minimum gives a negative key, and equal limits give
        // 0 instead of a division by zero.
        const float normalised = range != 0.0f ? (hit.distance - _minDistanceFromGround) / range : 0.0f;
        sum += _controlsRatioByDistanceFromGround.Evaluate(normalised);
    }
    return Runtime::Mathf::Clamp01(sum / static_cast<float>(_groundPoints.size()));
}

void SimpleCarControls::FixedUpdate()
{
    if (!_initialized || !_rigidbody)
        return;
    Runtime::Rigidbody& body = *_rigidbody;
    InputModule* input = _inputModule.Get();
    if (firstFixedUpdate)
    {
        firstFixedUpdate = false;
        // Frozen until the race starts; a car whose input is already live (or that has no input at
        // all) is left free, or it would never be released.
        if (input && !input->IsReadingInputs())
        {
            body.SetIsKinematic(true);
            // The body is looked up again when the event arrives, since it may be gone by then.
            _inputEnabled = input->OnInputEnabled.SubscribeScoped(
                [this]
                {
                    if (Runtime::Rigidbody* rigidbody = _rigidbody.Get())
                        rigidbody->SetIsKinematic(false);
                });
        }
    }

    // Without an input module steering and throttle are zero, while drag and module thrust still
    // act.
    const Runtime::Vector2 inputs = input ? input->GetSteerAndAccelerationInputs() : Runtime::Vector2();
    const float steer = inputs.x;
    const float acceleration = inputs.y;
    const float c = ComputeControlsCoefficient();
    _controlsCoefficient = c;
    const Runtime::Vector3 local = GetLocalVelocity();
    // Uses the full speed, vertical part included, in the km/h the curves are keyed by.
    const float speedKmh = body.Velocity().Magnitude() * KmhPerMs;

    float referenceSpeed = _maxForwardSpeed;
    // An active collision limit replaces the maximum speed outright and is given in km/h: 36
    // becomes 10 m/s.
    if (const SpeedLimitOnCollisionModule* limit = _speedLimitOnCollision.Get();
        limit && limit->UseSpeedLimit)
        referenceSpeed = limit->SpeedLimit / KmhPerMs;
    const float dt = Runtime::Time::FixedDeltaTime();
    // A zero reference speed means unbounded drag: the car is held still.
    const bool stopAll = referenceSpeed <= 0.0f && _accelerationForce > 0.0f;
    // Scales drag so that it equals the acceleration force at the reference speed when the curve
    // multiplier is 1. With force 20 and reference 50, k is -0.4, and at 50 m/s drag is -20. A
    // lower reference speed makes the drag steeper.
    const float k = referenceSpeed > 0.0f ? -_accelerationForce / referenceSpeed : 0.0f;
    const float sideways = k * _sidewaysDragMultiplierCurveBySpeed.Evaluate(speedKmh);
    const float along = k * _forwardDragMultiplierCurveBySpeed.Evaluate(speedKmh);
    // Drag is not multiplied by the contact ratio, so it also acts in the air. The vertical
    // component stays zero, so falling is not slowed.
    body.AddRelativeForce(
        Runtime::Vector3(Drag(local.x, sideways, stopAll, dt), 0.0f, Drag(local.z, along, stopAll, dt)),
        Runtime::ForceMode::Acceleration);

    // Turns about the car's own up axis and, like drag, does not depend on ground contact.
    body.AddRelativeTorque(Runtime::Vector3(0.0f, steer * _steerForce, 0.0f),
                           Runtime::ForceMode::Acceleration);

    const Runtime::Vector3 forward = _cachedTransform->Forward();
    // Braking keeps the negative sign of the input, so it pushes backward: input -1, curve value
    // 30 and efficiency 0.5 give -15. Speed direction is not tested, so the same input can also
    // drive a standing car in reverse.
    const float curve = acceleration >= 0.0f
                            ? acceleration * _accelerationCurveBySpeed.Evaluate(speedKmh)
                            : acceleration * _brakeForceCurveBySpeed.Evaluate(speedKmh) * _brakeEfficiency;
    body.AddForce(forward * (curve * c), Runtime::ForceMode::Acceleration);

    float additive = 0.0f;
    for (const AccelerationSource& source : _accelerationSources)
    {
        // The owner is tested before the bare Source pointer is used, because a source may have
        // been destroyed since Initialize.
        if (source.Owner)
            additive += source.Source->CurrentAcceleration();
    }
    body.AddForce(forward * (additive * c), Runtime::ForceMode::Acceleration);
}
