#pragma once

#include "game/core/architecture/BuilderEntry.h"

#include <memory>

namespace Runtime
{
class IAudioMixer;
}
class SettingsController;

// Creates the player's settings (which applies them) and registers them; done at once.
class SettingsBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    explicit SettingsBuilderEntry(std::shared_ptr<Runtime::IAudioMixer> mixer = nullptr)
        : _mixer(std::move(mixer))
    {
    }

    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }

private:
    std::shared_ptr<Runtime::IAudioMixer> _mixer; // set on the scene object
};
