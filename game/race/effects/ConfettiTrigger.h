#pragma once

#include "game/race/CarCheckpointsModule.h"
#include "game/startup/HapticFeedback.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/ParticleSystem.h"

#include <vector>

// Confetti over the finish on the final lap: the player's car entering a child trigger (wired through
// its OnTriggerEnterDelegator to OnChildTriggerEnter) plays the haptic pattern and the emitters one
// after another. Every such entry plays it again.
class ConfettiTrigger : public Runtime::Component
{
public:
    void Start() override { Initialize(); }

    // Takes the player car's checkpoint module from the global container, when it is there.
    void Initialize();
    void OnChildTriggerEnter(Runtime::Collider& other);
    // The confetti without the checks.
    void PlayParticles();

    std::vector<Runtime::Ref<Runtime::ParticleSystem>> _particles;
    float _delay = 0.15f;
    Runtime::Ref<HapticFeedback> _hapticFeedbac;
    Runtime::Ref<CarCheckpointsModule> _checkPointsManager;

private:
    Runtime::Routine PlayInOrder();
};
