/*
 * Sets the emission rate before playing: strength 0.5 with the default count of 30 gives 15.
 */
#include "game/vehicle/collisions/CollisionSparks.h"

#include "runtime/math/Mathf.h"

void CollisionSparks::Burst(float strength)
{
    Runtime::ParticleSystem* particles = _particles.Get();
    if (!particles)
        return;
    particles->rateOverTime = Runtime::Mathf::Clamp01(strength) * static_cast<float>(_count);
    particles->Play();
}
