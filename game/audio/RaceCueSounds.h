#pragma once

#include "game/race/CarCheckpointsModule.h"
#include "game/vehicle/BaseModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>

class Race;

// The race's cues on the player's car: a beep on each countdown step, another on the start, a ding
// on every checkpoint the car passes.
class RaceCueSounds : public BaseModule
{
public:
    struct Clips
    {
        std::shared_ptr<const Runtime::AudioClip> Countdown;
        std::shared_ptr<const Runtime::AudioClip> Go;
        std::shared_ptr<const Runtime::AudioClip> Checkpoint;
    };

    void SetUp(Runtime::AudioSource& source, Clips clips);

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }

    // The scene's running race, injected.
    std::shared_ptr<::Race> Race;

private:
    void PlayCue(const std::shared_ptr<const Runtime::AudioClip>& clip);

    Runtime::Ref<Runtime::AudioSource> _audioSource;
    Clips _clips;
    Runtime::ScopedSubscription _countdown;
    Runtime::ScopedSubscription _started;
    Runtime::ScopedSubscription _checkpoint;
};
