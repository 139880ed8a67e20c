#include "game/vehicle/graphics/CarNozzlesController.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Vector3.h"

#include <cmath>

using Runtime::Vector3;

CarNozzlesController::CarNozzlesController(Settings settings)
    : _orientationPlane(std::move(settings.OrientationPlane)), _nozzles(std::move(settings.Nozzles)),
      _verticalAngleToInputCurve(std::move(settings.VerticalAngleToInputCurve)),
      _speedToInputCurve(std::move(settings.SpeedToInputCurve))
{
}

CarNozzlesController::Tilt CarNozzlesController::TiltOf(const Runtime::Transform& plane,
                                                        const Runtime::Transform& own)
{
    Tilt tilt;
    tilt.Angle = Vector3::Angle(plane.Right(), own.Right());
    const float side = Vector3::Dot(plane.Forward(), Vector3::Cross(plane.Up(), own.Up()));
    // Rounding leaves a pure pitch a few millionths to one side; that counts as no side.
    constexpr float Level = 1e-5f;
    tilt.Side = side > Level ? 1.0f : (side < -Level ? -1.0f : 0.0f);
    return tilt;
}

void CarNozzlesController::Update()
{
    Step(Runtime::Time::DeltaTime());
}

void CarNozzlesController::Step(float deltaTime)
{
    // Without a plane the body counts as level.
    Tilt tilt;
    if (const Runtime::Transform* plane = _orientationPlane.Get())
        tilt = TiltOf(*plane, GetTransform());
    const float vertical =
        _verticalAngleToInputCurve.Evaluate(Runtime::Mathf::Clamp(tilt.Angle / 90.0f, 0.0f, 1.0f));
    // A zero maximum (a car that has not moved yet) reads as standing still rather than dividing by it.
    const float speedShare = _maxSpeed > 0.0f ? _currentSpeed / _maxSpeed : 0.0f;
    const float horizontal = _speedToInputCurve.Evaluate(speedShare);
    _currentPower += (_power - _currentPower) * Runtime::Mathf::Clamp(deltaTime * PowerEasing, 0.0f, 1.0f);
    const float power = std::fabs(_currentPower);
    for (const Runtime::Ref<CarNozzleView>& ref : _nozzles)
        if (CarNozzleView* nozzle = ref.Get())
        {
            nozzle->SetHorizontalInput(horizontal);
            nozzle->SetVerticalInput(vertical * -tilt.Side);
            nozzle->SetPower(power);
            nozzle->ApplyAxes();
        }
}

void CarNozzlesController::SetColor(Runtime::Color color)
{
    for (const Runtime::Ref<CarNozzleView>& ref : _nozzles)
        if (CarNozzleView* nozzle = ref.Get())
            nozzle->SetColor(color);
}
