#pragma once

#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/math/Vector3.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ParticleSystem.h"

// Speed lines in front of the camera: the faster the camera moves forward the faster and denser they
// fly, and they slide to the side opposite a sideways slide. A second emitter joins them while the
// nitro boost runs. Runs after the rig has moved.
class CameraSpeedEffect : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    CameraSpeedEffect(Runtime::Camera& controlCamera, Runtime::ParticleSystem& speedLines,
                      Runtime::ParticleSystem* nitroParticles)
        : _controlCamera(&controlCamera), _particleSystem(&speedLines), _nitroParticleSystem(nitroParticles)
    {
    }

    // What the emitters take for a camera velocity in the camera's own axes.
    struct Output
    {
        float StartSpeed = 0.0f;
        float Emission = 0.0f;
        float SideOffset = 0.0f; // local x of both emitters
    };
    Output Evaluate(Runtime::Vector3 localVelocity) const;

    void SetNitroModule(CarNitroModule* nitroModule);
    void Start() override;
    void LateUpdate() override;

    float _topSpeed = 60.0f;
    float _maxEmission = 60.0f;
    Runtime::AnimationCurve _speedToEmission = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _maxStartSpeed = 40.0f;
    Runtime::AnimationCurve _speedToStartSpeed = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _topSideVelocity = 15.0f;
    float _maxSideOffset = 2.0f;
    Runtime::AnimationCurve _sideVelocityToOffset = Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    Runtime::Ref<Runtime::Camera> _controlCamera;
    Runtime::Ref<Runtime::ParticleSystem> _particleSystem;
    Runtime::Ref<CarNitroModule> _nitroModule;
    Runtime::Ref<Runtime::ParticleSystem> _nitroParticleSystem;
    Runtime::Vector3 _lastPosition;
};
