#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/ghosts/GhostManager.h"
#include "game/ghosts/PersonalBestGhost.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/DriverData.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Race;
namespace Montaro::Models::Application
{
struct Race;
class Tournament;
struct RecordedTrack;
} // namespace Montaro::Models::Application

// Ties the ghosts to the race: parses the downloaded runs, adds them to the race and starts their cars
// when the race starts, records the player from the same instant and hands the player's record to
// SaveCallback one second after the finish. One per race scene; members marked injected come from the
// scene container.
class RaceGhostManagerController : public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    using RecordedTracks = std::vector<std::shared_ptr<Montaro::Models::Application::RecordedTrack>>;
    using SaveCallbackType = std::function<void(uint32_t trackID, uint32_t variantID, uint32_t tournamentId,
                                                const GhostRecordFileData& record)>;

    // Runs without ghost data are skipped; a run whose data does not parse is skipped with one warning.
    // The rest, with the server's user id and time (ms to s) written over the record's, are kept.
    void Initialize(const std::optional<RecordedTracks>& recordedTracks);
    void Deinitialize();

    const ::GhostManager::RecordedGhosts& RecordedGhosts() const { return _recordedTracks; }
    // The run the live gaps compare with: the personal best, else the fastest downloaded ghost that
    // has frames and is not the player's own; null when there is none.
    const GhostRecordFileData* SplitReference() const;

    SaveCallbackType SaveCallback;
    // Raced at the start and offered the run after the finish, beside the upload; may be null.
    std::shared_ptr<PersonalBestGhost> PersonalBest;

    Runtime::Ref<Runtime::Transform> _playerGraphics;                             // injected "PlayerGraphics"
    std::shared_ptr<DriverData> PlayerDriverData;                                 // injected
    std::shared_ptr<::GhostManager> GhostManager;                                 // injected
    std::shared_ptr<::Race> Race;                                                 // injected
    Runtime::Ref<CheckPointsManager> checkPointsManager;                          // injected
    std::shared_ptr<Montaro::Models::Application::Race> _currentRace;             // injected
    std::shared_ptr<Montaro::Models::Application::Tournament> _currentTournament; // injected

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    void OnRaceStarted();
    void OnRaceFinished();

    ::GhostManager::RecordedGhosts _recordedTracks;
    Runtime::ScopedSubscription _started;
    Runtime::ScopedSubscription _finished;
};
