/*
 * Turns a steering input into a joint rotation through a curve.
 */
#include "game/vehicle/graphics/AxisController.h"

#include "runtime/math/Quaternion.h"

Runtime::Vector3 AxisController::LocalEulerAngles(float m) const
{
    if (_horizontal)
        return Runtime::Vector3(0.0f, -m * _inputToAngle.Evaluate(Input), 0.0f);
    // With a curve symmetric about the origin the two m factors cancel, so both sides roll alike.
    return Runtime::Vector3(0.0f, 0.0f, m * _inputToAngle.Evaluate(m * Input));
}

void AxisController::Apply(float m) const
{
    if (Runtime::Transform* joint = Transform.Get())
        joint->SetLocalRotation(Runtime::Quaternion::Euler(LocalEulerAngles(m)));
}
