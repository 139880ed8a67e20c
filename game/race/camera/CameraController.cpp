/*
 * Keeps a camera rig on the target car. Each LateUpdate moves the rig to the car, turns the polar
 * pivot to the car's heading plus a drift offset, and tilts the elevate pivot by a search for a
 * clear view, by speed curves, or not at all. SetTarget must supply a car first, and the finish of
 * the race given to SetRace stops the movement.
 */
#include "game/race/camera/CameraController.h"

#include "game/race/Race.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/RaycastHit.h"

using Runtime::Mathf;
using Runtime::Quaternion;
using Runtime::Vector3;

namespace
{
constexpr float MaxDrift = 15.0f;
constexpr float DriftShare = 0.75f;
constexpr float MinDriftSpeed = 2.0f;
constexpr float ProbeDistance = 100.0f;

Vector3 Horizontal(Vector3 v)
{
    return Vector3(v.x, 0.0f, v.z);
}
} // namespace

CameraController::CameraController(Pivots pivots, std::vector<float> possibleElevateValues)
    : _polar(pivots.Polar), _elevate(pivots.Elevate), _possibleElevateValues(std::move(possibleElevateValues))
{
    // Start and SearchView read the first pitch without checking, so the list must never be empty.
    if (_possibleElevateValues.empty())
        _possibleElevateValues.push_back(15.0f);
    _lastElevateValue = _possibleElevateValues.front();
}

void CameraController::SetTarget(Runtime::Transform& transform, Runtime::Rigidbody* rigidbody)
{
    _targetTransform = &transform;
    _targetRigidbody = rigidbody;
}

void CameraController::SetRace(std::shared_ptr<Race> race)
{
    _race = std::move(race);
    // Drops the subscription to the previous race, whose finish must no longer stop this camera.
    _finished.Reset();
    if (_race)
        _finished = _race->OnFinished.SubscribeScoped([this] { _moving = false; });
}

void CameraController::Start()
{
    // Sets the first pitch at once, where later changes turn gradually.
    _lastElevateValue = _possibleElevateValues.front();
    if (_elevate)
        _elevate->SetLocalRotation(Quaternion::Euler(_lastElevateValue, 0.0f, 0.0f));
}

// Gives the degrees by which the view leans from the car's heading towards its motion. A slide of
// 40 degrees is clamped to 15 and scaled to 11.25; one of 10 degrees gives 7.5. Reversing or
// moving slower than MinDriftSpeed gives 0, as the angle would be large or erratic there.
float CameraController::TargetHeadingOffset(Vector3 forward, Vector3 velocity)
{
    const Vector3 f = Horizontal(forward);
    const Vector3 v = Horizontal(velocity);
    if (Vector3::Dot(f, v) < 0.0f || v.Magnitude() < MinDriftSpeed)
        return 0.0f;
    return Mathf::Clamp(Vector3::SignedAngle(f, v, Vector3::Up()), -MaxDrift, MaxDrift) * DriftShare;
}

void CameraController::LateUpdate()
{
    Runtime::Transform* car = _targetTransform.Get();
    if (!_moving || !car || !_polar)
        return;
    const float dt = Runtime::Time::DeltaTime();
    GetTransform().SetPosition(car->Position());

    const Vector3 f = Horizontal(car->Forward());
    const float heading = Vector3::SignedAngle(Vector3::Forward(), f, Vector3::Up());
    const Vector3 velocity = _targetRigidbody ? _targetRigidbody->Velocity() : Vector3::Zero();
    const float u = TargetHeadingOffset(f, velocity);
    // Only the drift offset is eased. The heading itself is applied in full, so the view turns
    // with the car without lag.
    _apparentHeading = Mathf::MoveTowardsAngle(_apparentHeading, u, _headingAngularChangeSpeed * dt);
    _polar->SetRotation(Quaternion::Euler(0.0f, heading + _apparentHeading, 0.0f));

    // Runs after the polar pivot has turned, because the probes are placed with its rotation.
    if (_automaticElevate)
        SearchView();

    if (_speedToElevate && _elevate)
    {
        // In the car's own axes z is speed along the car and x is sideways slip, so the curves do
        // not depend on the direction of the track.
        const Vector3 local = car->InverseTransformDirection(Horizontal(velocity));
        const Quaternion target = Quaternion::Euler(_speedToElevateCurve.Evaluate(local.z),
                                                    _sideVelocityToOffset.Evaluate(local.x), 0.0f);
        _elevate->SetLocalRotation(
            Quaternion::RotateTowards(_elevate->LocalRotation(), target, _elevateChangeSpeed * dt));
    }
}

bool CameraController::Clear(Vector3 from, Vector3 to, float shorten) const
{
    const Vector3 delta = to - from;
    // The ray ends short of its goal so that surfaces right at the goal do not count as obstacles.
    // Over 100 m with shorten 5, only the first 95 m are tested.
    const float length = delta.Magnitude() - shorten;
    if (length <= 0.0f)
        return true;
    Runtime::RaycastHit hit;
    if (!Runtime::Physics::Raycast(from, delta.Normalized(), hit, length, Runtime::Physics::AllLayers,
                                   Runtime::QueryTriggerInteraction::Ignore))
        return true;
    // Hitting the target's own body does not block the view. Without a rigidbody, any hit does.
    return _targetRigidbody && hit.rigidbody == _targetRigidbody.Get();
}

void CameraController::SearchView()
{
    Runtime::Transform* car = _targetTransform.Get();
    if (!_elevate || !car)
        return;
    const Vector3 pivot = _elevate->Position();
    const Vector3 ahead = car->Position() + car->Forward() * 10.0f;
    float chosen = _lastElevateValue;
    // List order is preference: the first pitch that sees both the car and a point 10 m ahead of
    // it wins. If none does, the previous choice stays.
    for (float pitch : _possibleElevateValues)
    {
        const Vector3 probe = pivot + (_polar->Rotation() * Quaternion::Euler(pitch, 0.0f, 0.0f)) *
                                          Vector3::Back() * ProbeDistance;
        if (Clear(probe, car->Position(), 0.25f) && Clear(probe, ahead, 5.0f))
        {
            chosen = pitch;
            break;
        }
    }
    const float p0 = _possibleElevateValues.front();
    // Refuses a jump from one side of the first pitch to the other. With p0 = 15, last 30 and
    // chosen 5, the product is -10 * 15 = -150, so neither the pivot nor the stored pitch changes.
    // Choosing 15 itself gives 0 and passes, after which either side is open.
    if ((chosen - p0) * (_lastElevateValue - p0) >= 0.0f)
    {
        _elevate->SetLocalRotation(
            Quaternion::RotateTowards(_elevate->LocalRotation(), Quaternion::Euler(chosen, 0.0f, 0.0f),
                                      _elevateChangeSpeed * Runtime::Time::DeltaTime()));
        _lastElevateValue = chosen;
    }
}
