#pragma once

#include "game/vehicle/points/DrivingPointsModule.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector3.h"
#include "runtime/render/ParticleSystem.h"

#include <vector>

// Draws the particles near the player's car towards a point just ahead of and above it. The better
// the driving-points multiplier, the more of them move: every k-th particle only.
class ParticleSystemAttractToPlayer : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void LateUpdate() override;

    // k for a multiplier: > 4 → 1, > 3 → 2, > 2 → 3, > 1 → 5, otherwise 10.
    static int StepFor(float multiplier);
    // k for the module, 10 without one.
    static int StepFor(const DrivingPointsModule* module);
    // The attraction point in world space for the car's position and forward axis.
    Runtime::Vector3 TargetFor(Runtime::Vector3 carPosition, Runtime::Vector3 carForward) const;
    // Moves every k-th particle (from the first) within reach of `target` (in the emitter's
    // simulation space) towards it, by at most `maxDelta`; returns how many moved.
    int Attract(Runtime::Vector3 target, int k, float maxDelta);

    size_t BufferSize() const { return _particles.size(); }

    float _attractionSpeed = 10.0f;
    float _minAttractionSqrDistance = 100.0f;
    float _attractionForward = 3.0f;
    float _attractionUp = 1.5f;
    Runtime::Ref<Runtime::ParticleSystem> _particleSystem;
    Runtime::Ref<DrivingPointsModule> _drivingPointsModule;

private:
    void FindDrivingPointsModule();

    std::vector<Runtime::Particle> _particles;
    bool _lookedUp = false;
};
