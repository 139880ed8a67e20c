/*
 * Plays a one-shot clip when the car's collision module reports a hit. SetUp must come before
 * Start, which subscribes only if the module is there; each event then passes the interval check
 * and is turned into a volume.
 */
#include "game/audio/CarCollisionSound.h"

#include "game/vehicle/collisions/CarCollisionModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Time.h"
#include "runtime/physics/Collision.h"

#include <algorithm>

void CarCollisionSound::SetUp(CarCollisionModule& collisions, Runtime::AudioSource& source,
                              std::shared_ptr<const Runtime::AudioClip> clip)
{
    _carCollisionModule = Runtime::Ref<CarCollisionModule>(&collisions);
    _audioSource = Runtime::Ref<Runtime::AudioSource>(&source);
    _clip = std::move(clip);
}

void CarCollisionSound::SetRange(float minVolume, float maxVolume, float minInterval)
{
    _minVolume = minVolume;
    _maxVolume = maxVolume;
    _minInterval = minInterval;
}

void CarCollisionSound::Start()
{
    if (CarCollisionModule* collisions = _carCollisionModule.Get())
        _collided =
            collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision& c) { OnCollided(c); });
}

void CarCollisionSound::OnCollided(const Runtime::Collision& collision)
{
    const double now = Runtime::Time::SecondsAsDouble();
    // The last time starts at minus infinity, so the first hit passes.
    if (now - _last < _minInterval)
        return;
    Runtime::AudioSource* source = _audioSource.Get();
    if (!source)
        return;
    // Half the full impulse, 15000, gives 0.5, the middle of the volume range; harder hits than
    // 30000 stay at the maximum.
    const float strength = std::min(collision.impulse.Magnitude() / FullImpulse, 1.0f);
    source->PlayOneShot(_clip, _minVolume + (_maxVolume - _minVolume) * strength);
    // Set only once a sound was requested, so skipped hits do not prolong the wait.
    _last = now;
}
