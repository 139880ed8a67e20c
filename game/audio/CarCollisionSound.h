#pragma once

#include "game/vehicle/collisions/CarCollisionModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <limits>
#include <memory>

// A clunk on every hit, louder for harder ones, at most one per _minInterval.
class CarCollisionSound : public Runtime::Component
{
public:
    // The impulse (N·s) at which the sound is at its loudest.
    static constexpr float FullImpulse = 30000.0f;

    void SetUp(CarCollisionModule& collisions, Runtime::AudioSource& source,
               std::shared_ptr<const Runtime::AudioClip> clip);
    void SetRange(float minVolume, float maxVolume, float minInterval);

    void Start() override;
    void OnDestroy() override { _collided.Reset(); }

    void OnCollided(const Runtime::Collision& collision);

private:
    Runtime::Ref<CarCollisionModule> _carCollisionModule;
    Runtime::Ref<Runtime::AudioSource> _audioSource;
    std::shared_ptr<const Runtime::AudioClip> _clip;
    float _minVolume = 0.0f;
    float _maxVolume = 1.0f;
    float _minInterval = 0.5f;
    double _last = -std::numeric_limits<double>::infinity();
    Runtime::ScopedSubscription _collided;
};
