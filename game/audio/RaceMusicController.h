#pragma once

#include "game/audio/AudioSettings.h"

#include <memory>
#include <vector>

// The race's music: a random track of its list from the countdown, the menu track again after.
class RaceMusicController
{
public:
    void SetAudioClips(std::vector<std::shared_ptr<const AudioSettings>> audioClips)
    {
        _audioClips = std::move(audioClips);
    }
    const std::vector<std::shared_ptr<const AudioSettings>>& AudioClips() const { return _audioClips; }

    // Nothing when the list is empty.
    void Play();
    void Stop();

private:
    std::vector<std::shared_ptr<const AudioSettings>> _audioClips;
};
