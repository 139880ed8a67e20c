/*
 * Checks that the player's car is on its last lap, then plays the haptics and starts a routine
 * that sets off the emitters in list order. The checkpoint module is fetched at start, and again
 * on entry if it was not there yet.
 */
#include "game/race/effects/ConfettiTrigger.h"

#include "game/core/architecture/IOCContainer.h"
#include "runtime/core/GameObject.h"

void ConfettiTrigger::Initialize()
{
    const std::shared_ptr<IOCContainer> global = IOCContainer::Global();
    if (global && global->Contains<CarCheckpointsModule>())
        _checkPointsManager = global->Get<CarCheckpointsModule>();
}

void ConfettiTrigger::OnChildTriggerEnter(Runtime::Collider& other)
{
    if (!other.GetGameObject().CompareTag("Player"))
        return;
    // The track is built before the car, so the module may not have been there at start.
    if (!_checkPointsManager)
        Initialize();
    const CarCheckpointsModule* checkpoints = _checkPointsManager.Get();
    // Without a checkpoint module the lap is unknown, so nothing plays.
    if (!checkpoints || checkpoints->CurrentLap() != checkpoints->LapCount())
        return;
    if (HapticFeedback* haptic = _hapticFeedbac.Get())
        haptic->Play();
    PlayParticles();
}

void ConfettiTrigger::PlayParticles()
{
    StartRoutine(PlayInOrder());
}

Runtime::Routine ConfettiTrigger::PlayInOrder()
{
    for (size_t i = 0; i < _particles.size(); ++i)
    {
        // The wait falls between emitters, so the first plays without delay. An empty entry still
        // takes its wait: at 0.15 s the third starts about 0.3 s in, whether or not the second
        // exists.
        if (i > 0)
            co_await Runtime::Wait(_delay);
        if (Runtime::ParticleSystem* particles = _particles[i].Get())
            particles->Play();
    }
}
