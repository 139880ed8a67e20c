#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/ParticleSystem.h"

// Spray thrown up at the car's wheels when it drives through water.
class CarSplashEffect : public Runtime::Component
{
public:
    explicit CarSplashEffect(Runtime::ParticleSystem& particleSystem) : _particleSystem(&particleSystem) {}

    void TriggerSplash();

private:
    Runtime::Ref<Runtime::ParticleSystem> _particleSystem;
};
