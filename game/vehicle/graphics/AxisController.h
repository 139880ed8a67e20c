#pragma once

#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"

// Turns one joint of a thruster nozzle: the input (−1 to 1) reads through a curve as degrees, about
// the joint's up axis when horizontal, else about its forward axis.
class AxisController
{
public:
    AxisController() = default;
    AxisController(Runtime::Transform& transform, Runtime::AnimationCurve inputToAngle, bool horizontal)
        : Transform(&transform), _inputToAngle(std::move(inputToAngle)), _horizontal(horizontal)
    {
    }

    float Input = 0.0f;
    Runtime::Ref<Runtime::Transform> Transform;

    // m is −1 on a mirrored nozzle, else 1.
    void Apply(float m) const;
    // The local rotation, in degrees, that Apply gives the joint.
    Runtime::Vector3 LocalEulerAngles(float m) const;
    bool IsHorizontal() const { return _horizontal; }

private:
    Runtime::AnimationCurve _inputToAngle;
    bool _horizontal = false;
};
