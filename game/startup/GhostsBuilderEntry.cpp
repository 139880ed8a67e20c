/*
 * Sets up the race's ghosts in one coroutine: the manager, the controller with its save callback,
 * the personal best and the split tracker, in that order. It then either finishes at once, when
 * there is no server address, or requests ghosts and leaves the rest to the answer. Both ways end
 * in Prepared, which gives the controller its tracks, picks the reference for the splits and
 * signals completion. Callbacks that may outlive the scene reach the entry through a weak handle.
 */
#include "game/startup/GhostsBuilderEntry.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/ghosts/GhostShaderPlayerCarPosition.h"
#include "game/ghosts/PersonalBestGhost.h"
#include "game/interface/SplitTracker.h"
#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/HttpHandler.h"
#include "game/startup/PlayerCarBuilderEntry.h"
#include "game/startup/RaceBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/platform/Paths.h"

using namespace Hollowpine::Core::Architecture;

const InitializeRequire* GhostsBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table =
        InitializeRequire::Of<GhostsBuilderEntry, PlayerCarBuilderEntry, RaceBuilderEntry>();
    return &table;
}

const MemberTable& GhostsBuilderEntry::GetMemberTable() const
{
    using E = GhostsBuilderEntry;
    static const MemberTable table = MemberTable::Of<E>({
        Field("_player", &E::_player, MemberAccess::Private, InjectAttribute()),
        Field("_currentRace", &E::_currentRace, MemberAccess::Private, InjectAttribute()),
        Field("_currentTournament", &E::_currentTournament, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void GhostsBuilderEntry::SetProgress(float progress)
{
    _progress = progress;
    OnProgressChanged.Raise(*this, Hollowpine::Core::Common::ProgressChangedEventArgs(progress));
}

void GhostsBuilderEntry::Initialize()
{
    StartRoutine(Build());
}

Runtime::Routine GhostsBuilderEntry::Build()
{
    SetProgress(0.0f);
    co_await Runtime::NextFrame();
    // The manager is registered before the controller is injected from the same container, so that
    // injection can find it.
    _ghostManager = std::make_shared<GhostManager>(*this, _carPrefab);
    DI::Inject(*_ghostManager, Container());
    Container().Set(_ghostManager);

    _controller = std::make_shared<RaceGhostManagerController>();
    // The player's id is read when the record is saved: sign-in may complete the profile late.
    _controller->SaveCallback = [player = _player, self = Runtime::Ref<GhostsBuilderEntry>(*this)](
                                    uint32_t trackID, uint32_t variantID, uint32_t tournamentId,
                                    const GhostRecordFileData& recordedData)
    {
        if (GhostsBuilderEntry* entry = self.Get())
            entry->_playerRecord = recordedData;
        // The id is 0 when there is no player or the player has no user.
        const uint64_t playerId = player && player->User ? player->User->Id : 0;
        WebApi::GhostsHttpHandler::UploadGhosts(static_cast<int>(trackID), static_cast<int>(variantID),
                                                tournamentId, playerId, recordedData.RaceTime, recordedData);
    };
    DI::Inject(*_controller, Container());
    // Personal bests are kept per race, variant and tournament. A part that was not injected
    // becomes 0, so a race with ID 4 and variant 1 outside a tournament has the key 4, 1, 0.
    const PersonalBestStore::Key key{_currentRace ? static_cast<uint32_t>(_currentRace->ID) : 0u,
                                     _currentRace ? static_cast<uint32_t>(_currentRace->TrackVariant) : 0u,
                                     _currentTournament ? _currentTournament->Id : 0u};
    _controller->PersonalBest = std::make_shared<PersonalBestGhost>(
        PersonalBestStore(PersonalBestStore::Folder(Runtime::Paths::PersistentDataPath())), key,
        _personalBestLook);
    // Must come before Prepared, which compares the split reference with the loaded record.
    _controller->PersonalBest->Load();
    SetUpSplits();

    if (Runtime::Transform* player = Container().Contains<Runtime::Transform>("Player")
                                         ? Container().Get<Runtime::Transform>("Player")
                                         : nullptr)
        GetGameObject().AddComponent<GhostShaderPlayerCarPosition>().SetPlayerCar(*player);

    // Without a server address the game races off-line: no ghosts to fetch.
    if (HttpHandler::Server().empty())
    {
        // Passes no tracks, just as a failed download does, so the scene's loading still
        // completes.
        Prepared(std::nullopt);
        co_return;
    }
    const int track = _currentRace ? _currentRace->ID : 0;
    const int variant = _currentRace ? _currentRace->TrackVariant : 0;
    const uint32_t tournament = _currentTournament ? _currentTournament->Id : 0;
    // The answer may come after the scene is gone: the callbacks hold a weak handle to the entry.
    Runtime::Ref<GhostsBuilderEntry> self(*this);
    // The coroutine ends with this request. Progress stays at 0 and Initialized is not signalled
    // until one of the two callbacks reaches Prepared.
    WebApi::GhostsHttpHandler::GetGhosts(
        track, variant, tournament, GhostCount,
        [self](WebApi::GhostsHttpHandler::RecordedTracks tracks)
        {
            if (GhostsBuilderEntry* entry = self.Get())
                entry->Prepared(tracks);
        },
        [self]
        {
            if (GhostsBuilderEntry* entry = self.Get())
                entry->Prepared(std::nullopt);
        });
}

void GhostsBuilderEntry::SetUpSplits()
{
    // The tracker is created and registered even when the race, the checkpoints or the player's
    // graphics are absent; it is then left without Setup.
    auto& tracker = GetGameObject().AddComponent<SplitTracker>();
    _splitTracker = &tracker;
    Container().Set(tracker);
    IOCContainer& c = Container();
    // Contains tells whether an entry was registered, and the checks after it cover one registered
    // as null.
    if (c.Contains<::Race>() && c.Contains<CheckPointsManager>() &&
        c.Contains<Runtime::Transform>("PlayerGraphics"))
        if (CheckPointsManager* manager = c.Get<CheckPointsManager>())
            if (Runtime::Transform* graphics = c.Get<Runtime::Transform>("PlayerGraphics"))
                if (const std::shared_ptr<::Race> race = c.GetShared<::Race>())
                    tracker.Setup(*race, *manager, *graphics);
}

void GhostsBuilderEntry::Prepared(const std::optional<RaceGhostManagerController::RecordedTracks>& tracks)
{
    // The controller gets the tracks first, because the split reference is asked from it right
    // afterwards.
    if (_controller)
        _controller->Initialize(tracks);
    if (SplitTracker* tracker = _splitTracker.Get(); tracker && _controller)
        if (const GhostRecordFileData* reference = _controller->SplitReference())
        {
            // Compares addresses, not contents: the reference is the personal best only if it
            // points at the very record held there. Another ghost with the same time still shows
            // its racer's name.
            const bool best = _controller->PersonalBest && _controller->PersonalBest->Record() &&
                              reference == &*_controller->PersonalBest->Record();
            tracker->SetReference(reference->Frames,
                                  best ? PersonalBestGhost::GhostName : reference->RacerName);
        }
    SetProgress(1.0f);
    Initialized();
}

void GhostsBuilderEntry::Deinitialize()
{
    // The controller is null if the scene is torn down before Build has passed its first frame.
    if (_controller)
        _controller->Deinitialize();
    Deinitialized();
}
