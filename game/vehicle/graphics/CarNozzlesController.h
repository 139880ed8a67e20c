#pragma once

#include "game/vehicle/graphics/CarNozzleView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/math/Color.h"

#include <vector>

// A car model's thrusters: aims every nozzle from the body's tilt against its orientation plane and
// from the speed, and eases the flare in and out with the power (0 idle, 1 nitro).
class CarNozzlesController : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    struct Settings
    {
        Runtime::Ref<Runtime::Transform> OrientationPlane;
        std::vector<Runtime::Ref<CarNozzleView>> Nozzles;
        // Tilt as a share of 90° (0 to 1) to the nozzles' vertical input.
        Runtime::AnimationCurve VerticalAngleToInputCurve;
        // Speed as a share of the maximum to the nozzles' horizontal input.
        Runtime::AnimationCurve SpeedToInputCurve;
    };

    // How fast the current power follows the target, per second.
    static constexpr float PowerEasing = 4.0f;

    explicit CarNozzlesController(Settings settings);

    void Update() override;
    // One frame of `deltaTime` seconds.
    void Step(float deltaTime);

    void SetPower(float power) { _power = power; }
    void SetCurrentSpeed(float speed) { _currentSpeed = speed; }
    void SetMaxSpeed(float speed) { _maxSpeed = speed; }
    void SetColor(Runtime::Color color);

    float Power() const { return _power; }
    float CurrentPower() const { return _currentPower; }
    float CurrentSpeed() const { return _currentSpeed; }
    float MaxSpeed() const { return _maxSpeed; }
    const std::vector<Runtime::Ref<CarNozzleView>>& Nozzles() const { return _nozzles; }

    struct Tilt
    {
        float Angle = 0.0f; // degrees between the right axes, 0 to 180
        float Side = 0.0f;  // +1, −1 or 0
    };
    // The tilt of `own` against `plane`.
    static Tilt TiltOf(const Runtime::Transform& plane, const Runtime::Transform& own);

private:
    Runtime::Ref<Runtime::Transform> _orientationPlane;
    std::vector<Runtime::Ref<CarNozzleView>> _nozzles;
    Runtime::AnimationCurve _verticalAngleToInputCurve;
    Runtime::AnimationCurve _speedToInputCurve;
    float _power = 0.0f;
    float _currentPower = 0.0f;
    float _currentSpeed = 0.0f;
    float _maxSpeed = 1.0f;
};
