#include "game/startup/SettingsBuilderEntry.h"

#include "game/startup/SettingsController.h"
#include "runtime/audio/IAudioMixer.h"

void SettingsBuilderEntry::Initialize()
{
    Container().Set(std::make_shared<SettingsController>(_mixer));
    Initialized();
}
