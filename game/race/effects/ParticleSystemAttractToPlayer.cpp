/*
 * Pulls particles near the player's car towards it late in each frame. LateUpdate reads the car
 * pose from the static fields of GhostShaderPlayerCarPosition, builds a target in the emitter's
 * simulation space and passes it to Attract with a stride taken from the points multiplier.
 * Attract copies the particles into a buffer kept between frames, moves some of them and writes
 * them back.
 */
#include "game/race/effects/ParticleSystemAttractToPlayer.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/ghosts/GhostShaderPlayerCarPosition.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include <span>

using Runtime::Vector3;

int ParticleSystemAttractToPlayer::StepFor(float multiplier)
{
    // The bounds are strict, so a multiplier of exactly 4.0 gives 2 and exactly 1.0 gives 10.
    if (multiplier > 4.0f)
        return 1;
    if (multiplier > 3.0f)
        return 2;
    if (multiplier > 2.0f)
        return 3;
    if (multiplier > 1.0f)
        return 5;
    return 10;
}

int ParticleSystemAttractToPlayer::StepFor(const DrivingPointsModule* module)
{
    return module ? StepFor(module->Multiplier()) : 10;
}

Vector3 ParticleSystemAttractToPlayer::TargetFor(Vector3 carPosition, Vector3 carForward) const
{
    return carPosition + carForward * _attractionForward + Vector3::Up() * _attractionUp;
}

void ParticleSystemAttractToPlayer::FindDrivingPointsModule()
{
    // Looked up until found: the track (and this emitter) exists before the player's car does. A
    // failed look-up leaves the slowest rate.
    if (_lookedUp)
        return;
    const std::shared_ptr<IOCContainer> global = IOCContainer::Global();
    if (!global || !global->Contains<DrivingPointsModule>())
        return;
    _drivingPointsModule = global->Get<DrivingPointsModule>();
    _lookedUp = true;
}

int ParticleSystemAttractToPlayer::Attract(Vector3 target, int k, float maxDelta)
{
    Runtime::ParticleSystem* system = _particleSystem.Get();
    if (!system || k < 1)
        return 0;
    const size_t alive = static_cast<size_t>(system->ParticleCount());
    if (alive == 0)
        return 0;
    // Growing straight to the emitter's maximum saves further allocations while the number of
    // living particles climbs towards it.
    if (_particles.size() < alive)
        _particles.resize(static_cast<size_t>(system->MaxParticles()));
    const int count = system->GetParticles(_particles);
    int moved = 0;
    for (int i = 0; i < count; i += k)
    {
        Runtime::Particle& particle = _particles[static_cast<size_t>(i)];
        // The field is a squared upper limit on distance: with the default 100, a particle more
        // than 10 units away stays as it is, yet still uses up its turn in the stride.
        if ((particle.position - target).SqrMagnitude() > _minAttractionSqrDistance)
            continue;
        particle.position = Vector3::MoveTowards(particle.position, target, maxDelta);
        ++moved;
    }
    // The span ends at the count just read, because the buffer may be longer and hold entries from
    // earlier frames.
    system->SetParticles(std::span<const Runtime::Particle>(_particles.data(), static_cast<size_t>(count)));
    return moved;
}

void ParticleSystemAttractToPlayer::LateUpdate()
{
    Runtime::ParticleSystem* system = _particleSystem.Get();
    if (!system || system->ParticleCount() == 0)
        return;
    // Nothing published yet: no car to fly to.
    const Vector3 forward = GhostShaderPlayerCarPosition::playerCarForward;
    if (forward.SqrMagnitude() == 0.0f)
        return;
    FindDrivingPointsModule();
    Vector3 target = TargetFor(GhostShaderPlayerCarPosition::playerCarPosition, forward);
    // Local particles store positions relative to the emitter, so the target must be in the same
    // space before distances are compared.
    if (system->simulationSpace == Runtime::ParticleSimulationSpace::Local)
        target = system->GetTransform().InverseTransformPoint(target);
    Attract(target, StepFor(_drivingPointsModule.Get()), _attractionSpeed * Runtime::Time::DeltaTime());
}
