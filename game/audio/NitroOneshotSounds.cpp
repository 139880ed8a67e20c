/*
 * Connects two nitro events, a claim and an activation, to one-shot clips. In both components
 * SetUp stores the references and Start subscribes, so SetUp has to run first: without a module
 * Start makes no subscription and the component stays silent.
 */
#include "game/audio/NitroOneshotSounds.h"

#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioSource.h"

void ClaimNitroOneshotSound::SetUp(CarNitroModule& nitro, Runtime::AudioSource& source,
                                   std::shared_ptr<const Runtime::AudioClip> clip, float volumeMul)
{
    _carNitroModule = Runtime::Ref<CarNitroModule>(&nitro);
    _audioSource = Runtime::Ref<Runtime::AudioSource>(&source);
    _clip = std::move(clip);
    _volumeMul = volumeMul;
}

void ClaimNitroOneshotSound::Start()
{
    if (CarNitroModule* nitro = _carNitroModule.Get())
        _claimed = nitro->OnNitroClaimed.SubscribeScoped(
            [this](float)
            {
                // The source is looked up at each event, because it may be gone by then while the
                // module still reports claims.
                if (Runtime::AudioSource* source = _audioSource.Get())
                    source->PlayOneShot(_clip, _volumeMul);
            });
}

void UseNitroOneshotSound::SetUp(CarNitroModule& nitro, Runtime::AudioSource& source,
                                 std::shared_ptr<const Runtime::AudioClip> clip)
{
    _carNitroModule = Runtime::Ref<CarNitroModule>(&nitro);
    _audioSource = Runtime::Ref<Runtime::AudioSource>(&source);
    _clip = std::move(clip);
}

void UseNitroOneshotSound::Start()
{
    // The module is needed only here; afterwards the subscription brings the events.
    if (CarNitroModule* nitro = _carNitroModule.Get())
        _activated = nitro->OnNitroActivated.SubscribeScoped(
            [this]
            {
                // As with claims, a missing source just drops the sound.
                if (Runtime::AudioSource* source = _audioSource.Get())
                    source->PlayOneShot(_clip, 1.0f);
            });
}
