#include "game/startup/SettingsBuilderEntry.h"

#include "game/startup/SettingsController.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioSystem.h"

void SettingsBuilderEntry::Initialize()
{
    // Unless the scene names one, the volumes go to the engine's own mixer.
    if (!_mixer)
        if (Runtime::AudioSystem* audio = Runtime::AudioSystem::Current())
            _mixer = audio->SharedMixer();
    Container().Set(std::make_shared<SettingsController>(_mixer));
    Initialized();
}
