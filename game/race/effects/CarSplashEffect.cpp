/*
 * Starts the emitter on request, and does nothing when the reference is empty.
 */
#include "game/race/effects/CarSplashEffect.h"

void CarSplashEffect::TriggerSplash()
{
    if (Runtime::ParticleSystem* particles = _particleSystem.Get())
        particles->Play();
}
