#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/ParticleSystem.h"

// Droplets on the screen when the car drives through water: an emitter facing the camera.
class CameraSplashEffect : public Runtime::Component
{
public:
    explicit CameraSplashEffect(Runtime::ParticleSystem& particleSystem) : _particleSystem(&particleSystem) {}

    void TriggerSplash();

private:
    Runtime::Ref<Runtime::ParticleSystem> _particleSystem;
};
