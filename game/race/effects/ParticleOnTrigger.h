/*
 * Any enter callback, whichever collider caused it, asks the referenced emitter to play; while the
 * reference gives no emitter, the callback does nothing.
 */
#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/ParticleSystem.h"

// Plays its emitter whenever anything enters its trigger.
class ParticleOnTrigger : public Runtime::Component
{
public:
    void OnTriggerEnter(Runtime::Collider&) override
    {
        if (Runtime::ParticleSystem* particles = _particleSystem.Get())
            particles->Play();
    }

    Runtime::Ref<Runtime::ParticleSystem> _particleSystem;
};
