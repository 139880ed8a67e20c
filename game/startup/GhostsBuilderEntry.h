#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/core/common/IProgressable.h"
#include "game/ghosts/GhostManager.h"
#include "game/ghosts/RaceGhostManagerController.h"
#include "game/interface/SplitTracker.h"
#include "game/race/DriverData.h"
#include "runtime/core/Routine.h"

#include <memory>
#include <optional>

namespace Montaro::Models::Application
{
struct Race;
class Tournament;
} // namespace Montaro::Models::Application

// The race scene's ghosts: creates and registers the GhostManager, wires the player's record to the
// upload, and downloads up to seven sparring ghosts for the race, variant and tournament. A failed
// download only means a race without ghosts.
class GhostsBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry,
                           public Hollowpine::Core::Common::IProgressable
{
public:
    static constexpr int GhostCount = 7;

    explicit GhostsBuilderEntry(GhostManager::GhostCarTemplate carPrefab) : _carPrefab(std::move(carPrefab))
    {
    }

    void Initialize() override;
    void Deinitialize() override;

    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    const std::shared_ptr<RaceGhostManagerController>& Controller() const { return _controller; }
    // The player's record as it went to the upload, one second after the finish; none before.
    const std::optional<GhostRecordFileData>& PlayerRecord() const { return _playerRecord; }
    // The personal-best car's own look, given by the scene.
    void SetPersonalBestLook(PersonalBestGhost::Look look) { _personalBestLook = std::move(look); }

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    Runtime::Routine Build();
    void SetUpSplits();
    void Prepared(const std::optional<RaceGhostManagerController::RecordedTracks>& tracks);

    GhostManager::GhostCarTemplate _carPrefab;                                    // set on the scene object
    std::shared_ptr<DriverData> _player;                                          // injected
    std::shared_ptr<Montaro::Models::Application::Race> _currentRace;             // injected
    std::shared_ptr<Montaro::Models::Application::Tournament> _currentTournament; // injected
    std::shared_ptr<GhostManager> _ghostManager;
    std::shared_ptr<RaceGhostManagerController> _controller;
    std::optional<GhostRecordFileData> _playerRecord; // kept for the replay viewer
    PersonalBestGhost::Look _personalBestLook;
    Runtime::Ref<SplitTracker> _splitTracker;
    float _progress = 0.0f;
};
