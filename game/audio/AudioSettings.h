#pragma once

#include <memory>

namespace Runtime
{
class AudioClip;
}

// A music track with its own loudness, so tracks mastered differently play equally loud.
struct AudioSettings
{
    std::shared_ptr<const Runtime::AudioClip> AudioClip;
    float Volume = 1.0f; // 0 ... 1
};
