#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/ParticleSystem.h"

// One spark effect: a burst of sparks whose rate scales with the strength of the hit.
class CollisionSparks : public Runtime::Component
{
public:
    CollisionSparks() = default;
    CollisionSparks(Runtime::ParticleSystem& particles, int count) : _particles(particles), _count(count) {}

    // strength 0..1 (clamped) of the full rate `_count`.
    void Burst(float strength);

    Runtime::ParticleSystem* Particles() const { return _particles.Get(); }
    int Count() const { return _count; }

private:
    Runtime::Ref<Runtime::ParticleSystem> _particles;
    int _count = 30;
};
