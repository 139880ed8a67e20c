/*
 * Plays cues for the countdown, the start and the checkpoints of a race through one audio source.
 * The race arrives by injection and the checkpoints module through the car's controller;
 * Initialize subscribes to whichever of them exist, and Deinitialize drops the subscriptions.
 */
#include "game/audio/RaceCueSounds.h"

#include "game/race/Race.h"
#include "game/vehicle/ModulesController.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& RaceCueSounds::GetMemberTable() const
{
    // Built on first use and shared by all instances; the entry marks the race member for
    // injection.
    static const MemberTable table = MemberTable::Of<RaceCueSounds>({
        Field("Race", &RaceCueSounds::Race, MemberAccess::Public, InjectAttribute()),
    });
    return table;
}

void RaceCueSounds::SetUp(Runtime::AudioSource& source, Clips clips)
{
    _audioSource = Runtime::Ref<Runtime::AudioSource>(&source);
    _clips = std::move(clips);
}

void RaceCueSounds::Initialize()
{
    // Without a race the checkpoint cue still works, as the two sources of events are independent.
    if (Race)
    {
        _countdown = Race->OnCountdown.SubscribeScoped([this](int) { PlayCue(_clips.Countdown); });
        _started = Race->OnStarted.SubscribeScoped([this] { PlayCue(_clips.Go); });
    }
    // Either the controller or its checkpoints module may be missing; then only that cue is left
    // out.
    ModulesController* controller = Controller();
    if (CarCheckpointsModule* checkpoints =
            controller ? controller->GetModule<CarCheckpointsModule>() : nullptr)
        _checkpoint = checkpoints->OnCheckpointReached.SubscribeScoped([this](const CheckpointInfo&)
                                                                       { PlayCue(_clips.Checkpoint); });
}

void RaceCueSounds::Deinitialize()
{
    _countdown.Reset();
    _started.Reset();
    _checkpoint.Reset();
}

void RaceCueSounds::PlayCue(const std::shared_ptr<const Runtime::AudioClip>& clip)
{
    if (Runtime::AudioSource* source = _audioSource.Get())
        source->PlayOneShot(clip);
}
