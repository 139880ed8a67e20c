/*
 * Declares two components that each play a clip on a nitro event of the car. They hold the nitro
 * module and the audio source by reference handle and share ownership of the clip. Each keeps its
 * subscription as a member, and its lifetime bounds the time in which the event may call back.
 */
#pragma once

#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>

// A bottle picked up: its clip at _volumeMul, whatever the amount.
class ClaimNitroOneshotSound : public Runtime::Component
{
public:
    void SetUp(CarNitroModule& nitro, Runtime::AudioSource& source,
               std::shared_ptr<const Runtime::AudioClip> clip, float volumeMul = 1.0f);
    void Start() override;
    // The callback captures this component, so it must be disconnected when the component is
    // destroyed.
    void OnDestroy() override { _claimed.Reset(); }

private:
    Runtime::Ref<CarNitroModule> _carNitroModule;
    Runtime::Ref<Runtime::AudioSource> _audioSource;
    std::shared_ptr<const Runtime::AudioClip> _clip;
    float _volumeMul = 1.0f;
    Runtime::ScopedSubscription _claimed;
};

// A boost fired: its clip at full volume.
class UseNitroOneshotSound : public Runtime::Component
{
public:
    void SetUp(CarNitroModule& nitro, Runtime::AudioSource& source,
               std::shared_ptr<const Runtime::AudioClip> clip);
    void Start() override;
    // Ends the callback here too, for the same reason.
    void OnDestroy() override { _activated.Reset(); }

private:
    Runtime::Ref<CarNitroModule> _carNitroModule;
    Runtime::Ref<Runtime::AudioSource> _audioSource;
    std::shared_ptr<const Runtime::AudioClip> _clip;
    Runtime::ScopedSubscription _activated;
};
