/*
 * Switches and tints one thruster look. SetActive only turns emission on or off, while SetColor
 * works whether or not anything is being emitted.
 */
#include "game/vehicle/graphics/StateController.h"

void StateController::SetActive(bool on)
{
    for (const auto& emitter : Particles)
    {
        Runtime::ParticleSystem* particles = emitter.Get();
        if (!particles)
            break;
        particles->emissionEnabled = on;
    }
    // The ribbon already drawn fades out by itself.
    if (Runtime::TrailRenderer* trail = Trail.Get())
        trail->emitting = on;
}

void StateController::SetColor(Runtime::Color color)
{
    if (!IgnoreParticlesColoring)
        for (const auto& emitter : Particles)
            if (Runtime::ParticleSystem* particles = emitter.Get())
            {
                particles->SetStartColor(color);
                // The start colour reaches only particles emitted later; those already in the air
                // are recoloured here.
                for (Runtime::Particle& particle : particles->Particles())
                    particle.startColor = color;
            }
    if (IgnoreTrailColoring)
        return;
    if (Runtime::TrailRenderer* trail = Trail.Get())
    {
        Runtime::Gradient& gradient = trail->colorGradient;
        // Both ends get the same colour, and the alpha keys are passed back so the trail keeps its
        // transparency along its length.
        gradient.SetKeys({{color, 0.0f}, {color, 1.0f}}, gradient.AlphaKeys());
    }
}
