/*
 * Derives the camera's velocity from how far it moved since the last measured frame, turns it into
 * the camera's own axes and lets Evaluate map it to emitter settings without changing any state.
 * LateUpdate then writes those settings to the main emitter and, if there is one, to the nitro
 * emitter. The position kept between frames is what the velocity rests on, so Start seeds it from
 * the camera to keep the first frame from measuring a leap from the origin.
 */
#include "game/race/camera/CameraSpeedEffect.h"

#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

#include <cmath>

CameraSpeedEffect::Output CameraSpeedEffect::Evaluate(Runtime::Vector3 localVelocity) const
{
    Output out;
    // A zero top speed counts as standing still instead of dividing by zero. With the defaults, a
    // forward speed of 30 gives 0.5, hence start speed 20 and emission 30.
    const float forward = _topSpeed != 0.0f ? localVelocity.z / _topSpeed : 0.0f;
    out.StartSpeed = _speedToStartSpeed.Evaluate(forward) * _maxStartSpeed;
    out.Emission = _speedToEmission.Evaluate(forward) * _maxEmission;
    const float side = _topSideVelocity != 0.0f ? std::abs(localVelocity.x) / _topSideVelocity : 0.0f;
    const float offset = _maxSideOffset * _sideVelocityToOffset.Evaluate(side);
    // Sliding right puts the lines to the left, as the world streams past.
    out.SideOffset = localVelocity.x >= 0.0f ? -offset : offset;
    return out;
}

void CameraSpeedEffect::SetNitroModule(CarNitroModule* nitroModule)
{
    _nitroModule = nitroModule;
}

void CameraSpeedEffect::Start()
{
    if (const Runtime::Camera* camera = _controlCamera.Get())
        _lastPosition = camera->GetTransform().Position();
}

void CameraSpeedEffect::LateUpdate()
{
    const float dt = Runtime::Time::DeltaTime();
    Runtime::Camera* camera = _controlCamera.Get();
    Runtime::ParticleSystem* lines = _particleSystem.Get();
    // Leaving here keeps the old position, so movement during a skipped frame counts towards the
    // next measured one.
    if (Runtime::Mathf::Approximately(dt, 0.0f) || !camera || !lines)
        return;
    const Runtime::Transform& view = camera->GetTransform();
    const Runtime::Vector3 position = view.Position();
    const Runtime::Vector3 velocity = view.InverseTransformDirection((position - _lastPosition) / dt);
    _lastPosition = position;

    const Output out = Evaluate(velocity);
    Runtime::ParticleSystem* nitro = _nitroParticleSystem.Get();
    lines->startSpeed = out.StartSpeed;
    lines->rateOverTime = out.Emission;
    Runtime::Transform& linesTransform = lines->GetTransform();
    const Runtime::Vector3 local = linesTransform.LocalPosition();
    linesTransform.SetLocalPosition(Runtime::Vector3(out.SideOffset, local.y, local.z));
    if (nitro)
    {
        nitro->startSpeed = out.StartSpeed;
        const CarNitroModule* module = _nitroModule.Get();
        // The boost switches this emitter's emission on and off; its rate is left as it was set
        // up.
        nitro->emissionEnabled = module && module->IsNitroActivated();
        nitro->GetTransform().SetLocalPosition(Runtime::Vector3(out.SideOffset, local.y, local.z));
    }
}
