#pragma once

#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/TrailRenderer.h"

#include <vector>

// One look of a thruster (idle flame or nitro flare): its emitters and an optional trail.
class StateController
{
public:
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> Particles;
    bool IgnoreParticlesColoring = false;
    Runtime::Ref<Runtime::TrailRenderer> Trail;
    bool IgnoreTrailColoring = false;

    // Emission of every emitter up to the first missing one, and the trail's.
    void SetActive(bool on);
    void SetColor(Runtime::Color color);
};
