/*
 * Prepares the race's songs and ties playback to the race's events. Initialize subscribes to the
 * injected race first and then starts Load, which fetches one song a frame, hands the whole list
 * to the music controller in one call and signals completion. The handlers and Load both check the
 * controller, so the step also completes without one.
 */
#include "game/startup/GameMusicBuilderEntry.h"

#include "game/audio/RaceMusicController.h"
#include "game/race/Race.h"
#include "game/startup/RaceBuilderEntry.h"

#include <algorithm>

using namespace Hollowpine::Core::Architecture;

GameMusicBuilderEntry::GameMusicBuilderEntry(std::vector<std::string> songs, AssetLoader loader,
                                             std::shared_ptr<RaceMusicController> musicController)
    : _songs(std::move(songs)), _loader(std::move(loader)), _musicController(std::move(musicController))
{
}

const InitializeRequire* GameMusicBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table = InitializeRequire::Of<GameMusicBuilderEntry, RaceBuilderEntry>();
    return &table;
}

const MemberTable& GameMusicBuilderEntry::GetMemberTable() const
{
    using E = GameMusicBuilderEntry;
    static const MemberTable table = MemberTable::Of<E>({
        Field("_race", &E::_race, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void GameMusicBuilderEntry::SetProgress(float progress)
{
    _progress = progress;
    OnProgressChanged.Raise(*this, Hollowpine::Core::Common::ProgressChangedEventArgs(progress));
}

void GameMusicBuilderEntry::Initialize()
{
    // Without a race there is nothing to start or stop the music, but the songs are still loaded
    // and the step completes.
    if (_race)
    {
        _started = _race->OnStarted.SubscribeScoped([] {});
        _finished = _race->OnFinished.SubscribeScoped(
            [this]
            {
                if (_musicController)
                    _musicController->Stop();
            });
        _countdown = _race->OnCountdown.SubscribeScoped(
            [this](int number)
            {
                // Other countdown numbers are ignored, so Play is called at 3 and not again at 2
                // or 1.
                if (number == 3 && _musicController)
                    _musicController->Play();
            });
    }
    SetProgress(0.0f);
    StartRoutine(Load());
}

Runtime::Routine GameMusicBuilderEntry::Load()
{
    std::vector<std::shared_ptr<const AudioSettings>> clips;
    // Each song's share of the progress: four songs give 0.25, so the third one reports 0.75. With
    // no songs the loop does not run, and the 1 just avoids a division by zero.
    const float step = _songs.empty() ? 1.0f : 1.0f / float(_songs.size());
    for (size_t i = 0; i < _songs.size(); ++i)
    {
        // Loading is synchronous; the frame between songs keeps the loading screen moving.
        co_await Runtime::NextFrame();
        // A missing song is left out of the list but still counts towards the progress.
        if (std::shared_ptr<const AudioSettings> song = _loader ? _loader("Music/" + _songs[i]) : nullptr)
            clips.push_back(std::move(song));
        SetProgress(step * float(i + 1));
    }
    if (_musicController)
        _musicController->SetAudioClips(std::move(clips));
    Initialized();
}

void GameMusicBuilderEntry::Deinitialize()
{
    // The finish and countdown handlers capture this, so they must be dropped before the entry
    // goes away.
    _started.Reset();
    _finished.Reset();
    _countdown.Reset();
}
