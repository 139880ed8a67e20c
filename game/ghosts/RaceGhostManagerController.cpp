/*
 * Connects the race's start and finish events to ghost playback and recording. Initialize
 * subscribes to the race and turns the downloaded tracks into _recordedTracks, which OnRaceStarted
 * plays and SplitReference searches. OnRaceFinished schedules the delayed stop, whose callback
 * passes the record to SaveCallback and to the personal best. Initialize has to run before the
 * race starts, or the start event is missed.
 */
#include "game/ghosts/RaceGhostManagerController.h"

#include "game/models/application/Race.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/race/Race.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

#include <exception>
#include <string>

using namespace Hollowpine::Core::Architecture;

const MemberTable& RaceGhostManagerController::GetMemberTable() const
{
    using C = RaceGhostManagerController;
    // Pairs the name of each injected member with its pointer. Being static, the table is built
    // once and the returned reference stays valid.
    static const MemberTable table = MemberTable::Of<C>({
        Field("_playerGraphics", &C::_playerGraphics, MemberAccess::Private,
              InjectAttribute("PlayerGraphics")),
        Field("PlayerDriverData", &C::PlayerDriverData, MemberAccess::Public, InjectAttribute()),
        Field("GhostManager", &C::GhostManager, MemberAccess::Public, InjectAttribute()),
        Field("Race", &C::Race, MemberAccess::Public, InjectAttribute()),
        Field("checkPointsManager", &C::checkPointsManager, MemberAccess::Public, InjectAttribute()),
        Field("_currentRace", &C::_currentRace, MemberAccess::Private, InjectAttribute()),
        Field("_currentTournament", &C::_currentTournament, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void RaceGhostManagerController::Initialize(const std::optional<RecordedTracks>& recordedTracks)
{
    if (Race)
    {
        // Both handlers capture this, so the subscriptions must not outlive the controller;
        // Deinitialize or the members' destruction ends them.
        _started = Race->OnStarted.SubscribeScoped([this] { OnRaceStarted(); });
        _finished = Race->OnFinished.SubscribeScoped([this] { OnRaceFinished(); });
    }
    // Cleared before the early return, so a call without tracks also drops the ghosts of an
    // earlier one.
    _recordedTracks.clear();
    if (!recordedTracks)
        return;
    _recordedTracks.reserve(recordedTracks->size());
    for (const auto& track : *recordedTracks)
    {
        if (!track || track->GhostData.empty())
            continue;
        std::optional<GhostRecordFileData> record;
        try
        {
            record = GhostRecordFileData::Parse(track->GhostData);
        }
        catch (const std::exception& error)
        {
            // One bad download must not cost the race its other ghosts.
            const std::string name = track->User ? track->User->Username() : std::string();
            Runtime::Log::Warning("Ghost of \"" + name + "\" skipped: " + error.what());
            continue;
        }
        if (!record)
            continue;
        record->RacerId = static_cast<int>(static_cast<uint32_t>(track->User ? track->User->Id : 0));
        // For example, 83456 ms becomes 83.456 s, the unit used by the recorder and the personal
        // best.
        record->RaceTime = static_cast<float>(track->RaceTime) / 1000.0f;
        _recordedTracks.push_back(::GhostManager::RecordedGhost{track, std::move(*record)});
    }
}

void RaceGhostManagerController::Deinitialize()
{
    _started.Reset();
    _finished.Reset();
}

void RaceGhostManagerController::OnRaceStarted()
{
    if (!GhostManager)
        return;
    // Recording needs both the driver and the car's transform; without them the ghosts below still
    // start.
    if (PlayerDriverData && _playerGraphics)
        GhostManager->StartRecord(*PlayerDriverData, _playerGraphics->GetGameObject(),
                                  ::GhostManager::RecorderInterval);
    GhostManager->StartGhosts(_recordedTracks);
    if (PersonalBest)
    {
        const SettingsController* settings = GhostManager->_settings.get();
        // With no settings object the personal best ghost is shown.
        PersonalBest->Start(*GhostManager, !settings || settings->ShowPersonalBestGhost.Value());
    }
}

// The result points into the personal best or into _recordedTracks, so it must not be kept across
// an Initialize, Load or Save, which replace that data.
const GhostRecordFileData* RaceGhostManagerController::SplitReference() const
{
    if (PersonalBest && PersonalBest->Record())
        return &*PersonalBest->Record();
    const uint64_t playerId = PlayerDriverData && PlayerDriverData->User ? PlayerDriverData->User->Id : 0;
    const GhostRecordFileData* fastest = nullptr;
    for (const ::GhostManager::RecordedGhost& ghost : _recordedTracks)
    {
        // Compares the track's full user id, not the record's RacerId, which was cut to 32 bits.
        // An unknown player has id 0 and owns no ghost.
        const bool own =
            playerId != 0 && ghost.Track && ghost.Track->User && ghost.Track->User->Id == playerId;
        // With the player's own run at 62.0 and others at 63.5 and 64.1, the result is 63.5; on a
        // tie the earlier ghost stays.
        if (!own && !ghost.Data.Frames.empty() && (!fastest || ghost.Data.RaceTime < fastest->RaceTime))
            fastest = &ghost.Data;
    }
    return fastest;
}

void RaceGhostManagerController::OnRaceFinished()
{
    if (!GhostManager)
        return;
    const CheckPointsManager* manager = checkPointsManager.Get();
    // Time and ids are read now, at the finish, not when the callback runs. Without a checkpoint
    // manager the time is 0, which the personal best store rejects.
    const float raceTime = manager ? manager->GetRaceTime() : 0.0f;
    const uint32_t trackId = _currentRace ? static_cast<uint32_t>(_currentRace->ID) : 0;
    const uint32_t variantId = _currentRace ? static_cast<uint32_t>(_currentRace->TrackVariant) : 0;
    const uint32_t tournamentId = _currentTournament ? _currentTournament->Id : 0;
    if (PersonalBest)
        PersonalBest->ExpectSave();
    // The callback runs a second later, possibly after this controller is gone: it keeps copies.
    GhostManager->StopRecordDelayed(raceTime, 1.0f,
                                    [save = SaveCallback, best = PersonalBest, trackId, variantId,
                                     tournamentId](std::optional<GhostRecordFileData> record)
                                    {
                                        if (save && record)
                                            save(trackId, variantId, tournamentId, *record);
                                        if (best)
                                        {
                                            // Without a record the expectation has to be
                                            // cancelled, or SavePending would stay true.
                                            if (record)
                                                best->Save(*record);
                                            else
                                                best->CancelSave();
                                        }
                                    });
}
