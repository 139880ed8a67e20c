#pragma once

#include "game/race/TrackCenterLine.h"
#include "game/race/autopilot/DriverInputs.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector3.h"

#include <memory>
#include <vector>

// A driver for headless races and tests. It sees what a player sees — where the car is, where it
// heads, how fast it goes (from its motion) and the road ahead — and answers through the player's
// controls: pure-pursuit steering towards a point ahead on the centre line, and throttle, coast or
// brake against a speed profile that slows for tight corners early enough to brake. It fires the
// nitro on straights whenever the car's gauge holds a whole boost.
class RaceAutopilot : public Runtime::Component
{
public:
    struct Tuning
    {
        float LateralAcceleration = 14.0f; // m/s² the car holds through a corner
        float Braking = 12.0f;             // m/s² it loses on the brake
        float TopSpeed = 60.0f;            // m/s, the profile's ceiling
        float LookAheadBase = 7.0f;        // m
        float LookAheadPerSpeed = 0.45f;   // s
        float YawGain = 0.9f;              // steering per rad/s of missing yaw rate
        float YawFeedForward = 0.35f;      // steering per rad/s of wanted yaw rate
    };

    RaceAutopilot(Runtime::Transform& car, TrackCenterLine& line, std::shared_ptr<DriverInputs> inputs,
                  Tuning tuning);
    RaceAutopilot(Runtime::Transform& car, TrackCenterLine& line, std::shared_ptr<DriverInputs> inputs)
        : RaceAutopilot(car, line, std::move(inputs), Tuning{})
    {
    }

    void Update() override;
    void OnDisable() override;

    float MeasuredSpeed() const { return _speed; }
    float TargetSpeedAt(int index) const { return _targetSpeed[_line->Wrap(index)]; }
    int NearestIndex() const { return _index; }

private:
    void BuildSpeedProfile();

    Runtime::Ref<Runtime::Transform> _car;
    Runtime::Ref<TrackCenterLine> _line;
    Runtime::Ref<CarNitroModule> _nitro; // on the car, if it has one
    std::shared_ptr<DriverInputs> _inputs;
    Tuning _tuning;
    std::vector<float> _targetSpeed;
    float _spacing = 1.0f;
    int _index = -1;
    Runtime::Vector3 _lastPosition;
    float _lastHeading = 0.0f;
    bool _hasLast = false;
    float _speed = 0.0f;
    float _yawRate = 0.0f;
    float _stuckTime = 0.0f;
    float _reverseTime = 0.0f;
    float _drivenTime = 0.0f;
    bool _boostPressed = false;
};
