#include "game/race/autopilot/RaceAutopilot.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace
{
using Runtime::Vector3;

constexpr int CurvatureSpan = 3; // samples each side for the turn radius
// Three points this close to a line count as straight: a radius that never limits the speed.
constexpr float StraightCross = 1e-6f;
constexpr float StraightRadius = 1e6f;
// Share of each frame's measurement taken into the smoothed speed and yaw rate; a frame's step
// alone jitters with the fixed physics steps it happened to contain.
constexpr float MeasureBlend = 0.5f;
constexpr int NearestSearchWindow = 30; // samples each side of the last nearest point
// Pure pursuit: a floor under the speed (m/s) so a standing car still turns towards its target, and
// under the target's distance (m) so a target underfoot does not ask for an infinite yaw rate.
constexpr float PursuitMinSpeed = 4.0f;
constexpr float PursuitMinDistance = 1.0f;
// The car reacts to the profile over this many seconds ahead, and never fewer samples than these.
constexpr float ReactionTime = 0.25f;
constexpr int ReactionMinSamples = 2;
// Throttle band around the target speed (m/s): brake above it, coast inside, drive below it.
constexpr float BrakeAbove = 1.0f;
constexpr float CoastAbove = 0.5f;
constexpr float StuckSpeed = 0.7f;       // m/s
constexpr float StuckDelay = 1.5f;       // s below StuckSpeed with the throttle down
constexpr float DrivingSpeed = 2.0f;     // m/s that count as having got going
constexpr float StuckGraceTime = 1.0f;   // s of driving before being slow counts as stuck
constexpr float ReverseDuration = 1.2f;  // s
constexpr float BoostSpeedMargin = 5.0f; // m/s the road ahead must allow beyond the current speed
constexpr float BoostMaxSteer = 0.25f;   // steering beyond which the road is too bent for a boost

float TurnRadius(Vector3 a, Vector3 b, Vector3 c)
{
    const float abx = b.x - a.x, abz = b.z - a.z, bcx = c.x - b.x, bcz = c.z - b.z, acx = c.x - a.x,
                acz = c.z - a.z;
    const float cross = std::fabs(abx * bcz - abz * bcx);
    if (cross < StraightCross)
        return StraightRadius;
    return std::sqrt((abx * abx + abz * abz) * (bcx * bcx + bcz * bcz) * (acx * acx + acz * acz)) /
           (2.0f * cross);
}
} // namespace

RaceAutopilot::RaceAutopilot(Runtime::Transform& car, TrackCenterLine& line,
                             std::shared_ptr<DriverInputs> inputs, Tuning tuning)
    : _car(car), _line(line), _nitro(car.GetComponent<CarNitroModule>()), _inputs(std::move(inputs)),
      _tuning(tuning)
{
    BuildSpeedProfile();
}

void RaceAutopilot::BuildSpeedProfile()
{
    const TrackCenterLine& line = *_line;
    const int n = static_cast<int>(line.Count());
    _targetSpeed.assign(static_cast<size_t>(n), _tuning.TopSpeed);
    if (n < 2 * CurvatureSpan + 1)
        return;
    _spacing = line.Length() / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
    {
        const float radius = TurnRadius(line.At(i - CurvatureSpan).Position, line.At(i).Position,
                                        line.At(i + CurvatureSpan).Position);
        _targetSpeed[static_cast<size_t>(i)] =
            std::min(_tuning.TopSpeed, std::sqrt(_tuning.LateralAcceleration * radius));
    }
    // Brake in time: going backwards round the lap twice, no point may ask for more speed than the
    // next one can be reached with.
    for (int j = 2 * n - 1; j >= 0; --j)
    {
        const size_t i = static_cast<size_t>(j % n);
        const float next = _targetSpeed[static_cast<size_t>((j + 1) % n)];
        _targetSpeed[i] =
            std::min(_targetSpeed[i], std::sqrt(next * next + 2.0f * _tuning.Braking * _spacing));
    }
}

void RaceAutopilot::OnDisable()
{
    if (_inputs)
        _inputs->ReleaseAll();
}

void RaceAutopilot::Update()
{
    Runtime::Transform* car = _car.Get();
    TrackCenterLine* line = _line.Get();
    const float dt = Runtime::Time::DeltaTime();
    if (!car || !line || line->Count() == 0 || !_inputs || dt <= 0.0f)
        return;

    const Vector3 position = car->Position();
    Vector3 forward = car->Forward();
    forward.y = 0.0f;
    forward = forward.Normalized();
    const float heading = std::atan2(forward.x, forward.z);
    if (_hasLast)
    {
        const float measured = (position - _lastPosition).Magnitude() / dt;
        _speed = Runtime::Mathf::Lerp(_speed, measured, MeasureBlend);
        const float turned = Runtime::Mathf::DeltaAngle(_lastHeading * Runtime::Mathf::Rad2Deg,
                                                        heading * Runtime::Mathf::Rad2Deg) *
                             Runtime::Mathf::Deg2Rad;
        _yawRate = Runtime::Mathf::Lerp(_yawRate, turned / dt, MeasureBlend);
    }
    _lastPosition = position;
    _lastHeading = heading;
    _hasLast = true;

    _index = line->Nearest(position, _index, NearestSearchWindow);

    // Steering: the yaw rate that carries the car through the point ahead.
    const float lookAhead = _tuning.LookAheadBase + _tuning.LookAheadPerSpeed * _speed;
    const int ahead = std::max(1, static_cast<int>(std::lround(lookAhead / _spacing)));
    Vector3 toTarget = line->At(_index + ahead).Position - position;
    toTarget.y = 0.0f;
    const float alpha = Vector3::SignedAngle(forward, toTarget, Vector3::Up()) * Runtime::Mathf::Deg2Rad;
    const float wantedYawRate = 2.0f * std::max(_speed, PursuitMinSpeed) * std::sin(alpha) /
                                std::max(toTarget.Magnitude(), PursuitMinDistance);
    float steer = _tuning.YawFeedForward * wantedYawRate + _tuning.YawGain * (wantedYawRate - _yawRate);
    steer = Runtime::Mathf::Clamp(steer, -1.0f, 1.0f);

    // Speed: the slowest the profile asks for over the next reaction distance.
    const int reaction = ReactionMinSamples + static_cast<int>(_speed * ReactionTime / _spacing);
    float target = _tuning.TopSpeed;
    for (int k = 0; k <= reaction; ++k)
        target = std::min(target, _targetSpeed[line->Wrap(_index + k)]);
    float acceleration = 1.0f;
    if (_speed > target + BrakeAbove)
        acceleration = -1.0f;
    else if (_speed > target - CoastAbove)
        acceleration = 0.0f;

    // Pinned against something: back off with the wheel turned the other way, then go again.
    if (_speed > DrivingSpeed)
        _drivenTime += dt;
    if (_reverseTime > 0.0f)
    {
        _reverseTime -= dt;
        acceleration = -1.0f;
        steer = -steer;
    }
    else if (_drivenTime > StuckGraceTime && _speed < StuckSpeed)
    {
        _stuckTime += dt;
        if (_stuckTime > StuckDelay)
        {
            _stuckTime = 0.0f;
            _reverseTime = ReverseDuration;
        }
    }
    else
        _stuckTime = 0.0f;

    // Nitro where the road stays fast for the whole boost and the gauge holds one; each press lasts
    // one frame, so the next one is a new press.
    bool boost = false;
    if (const CarNitroModule* nitro = _nitro.Get();
        nitro && !_boostPressed && acceleration > 0.0f && _reverseTime <= 0.0f &&
        std::fabs(steer) < BoostMaxSteer && !nitro->IsNitroActivated() &&
        nitro->Fuel().Value() >= nitro->BoostFuel())
    {
        const int horizon = reaction + static_cast<int>(_speed * nitro->NitroDuration() / _spacing);
        float slowest = _tuning.TopSpeed;
        for (int k = 0; k <= horizon; ++k)
            slowest = std::min(slowest, _targetSpeed[line->Wrap(_index + k)]);
        boost = slowest > _speed + BoostSpeedMargin;
    }
    _boostPressed = boost;
    _inputs->SetBoost(boost);

    // The car squares its steering input; the stick gives the square root so the wanted value lands.
    _inputs->SetSteer(std::copysign(std::sqrt(std::fabs(steer)), steer));
    _inputs->SetAcceleration(acceleration);
}
