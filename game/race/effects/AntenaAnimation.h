#pragma once

#include "game/race/effects/AnimatorParameters.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector3.h"

#include <array>

// Sways an antenna with the motion of its control object: velocity, acceleration and their change
// per second, in the control object's axes, weighted and written as "backFront" and "leftRight"
// (0..1, 0.5 upright) to the animator. "Antena" is the design's spelling of the name; keep it.
class AntenaAnimation : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    static constexpr const char* BackFront = "backFront";
    static constexpr const char* LeftRight = "leftRight";

    void Start() override;
    void Update() override;

    // clamp(v·c0 + a·c1 + j·c2, −0.99, 0.99) × 0.5 + 0.5.
    static float Blend(float v, float a, float j, const std::array<float, 3>& c);

    Runtime::Ref<Runtime::Transform> _controlTransform;
    std::array<float, 3> _backFrontCoeffs{0.0f, 0.0f, 0.0f};
    std::array<float, 3> _leftRightCoeffs{0.0f, 0.0f, 0.0f};
    Runtime::Ref<AnimatorParameters> _animator;

private:
    Runtime::Vector3 _oldPosition;
    Runtime::Vector3 _oldVelocity;
    Runtime::Vector3 _oldAcceleration;
};
