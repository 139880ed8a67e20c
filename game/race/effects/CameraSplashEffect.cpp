/*
 * Starts the emitter on request, and does nothing when the reference is empty.
 */
#include "game/race/effects/CameraSplashEffect.h"

void CameraSplashEffect::TriggerSplash()
{
    if (Runtime::ParticleSystem* particles = _particleSystem.Get())
        particles->Play();
}
