#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/interface/windows/LeaderboardWindowView.h"
#include "game/menus/MenuHeaderPresenter.h"
#include "game/models/application/LeaderboardEntry.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/race/Race.h"

#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
struct Race;
}

// Fills the results window after the finish: this race's drivers at once, then, once the player's
// run is uploaded, the tournament's best 50 and the player's finished race count, which unlocks
// restart. Off-line, a failed request or an upload that does not report within UploadTimeoutSeconds
// unlock restart with its base caption and show the global list's failure state instead. While it is
// shown, the header's back button leads to the menu as close does.
class LeaderboardWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<LeaderboardWindowView>,
                                   public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    static constexpr int TopCount = 50;
    // Rows shown above and below the player's own when the player is not in the top list.
    static constexpr int NeighbourCount = 2;
    static constexpr float UploadTimeoutSeconds = 15.0f;
    static constexpr const char* OfflineText = "Off-line";
    static constexpr const char* FailedText = "Could not load the leaderboard";

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void SetScenes(std::string menuLoadScene, std::string gameLoadScene)
    {
        _menuLoadScene = std::move(menuLoadScene);
        _gameLoadScene = std::move(gameLoadScene);
    }
    // The header whose back button leads where close does while this window is shown.
    void SetMenuHeader(MenuHeaderPresenter* header) { _menuHeaderPresenter = header; }
    void Update() override;

    // Positions from 1 in the race's time order; the player's own record highlighted.
    static std::vector<LeaderboardEntryData> RaceEntries(const ::Race& race);
    // Positions from 1 in the order received; the player's user id highlighted.
    static std::vector<LeaderboardEntryData>
    GlobalEntries(const std::vector<std::shared_ptr<Montaro::Models::Application::LeaderboardEntry>>& entries,
                  uint64_t playerId);

    // The top list followed by the player's place and neighbours, those rows that come after it.
    static std::vector<LeaderboardEntryData>
    WithPlayersPlace(std::vector<LeaderboardEntryData> top,
                     const WebApi::LeaderboardsHttpHandler::PlacedEntries& placed, uint64_t playerId);

    bool WaitingForUpload() const { return _uploadDeadline >= 0.0; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnFinished();
    void OnShown(bool shown);
    void LoadMenu();
    void OnGhostUploaded();
    void Fail(const char* status);
    uint64_t PlayerId() const;

    std::string _menuLoadScene;
    std::string _gameLoadScene;
    Runtime::Ref<MenuHeaderPresenter> _menuHeaderPresenter;
    std::shared_ptr<::Race> _race;                                 // injected
    std::shared_ptr<Montaro::Models::Application::Race> _raceData; // injected
    Runtime::ScopedSubscription _finished;
    Runtime::ScopedSubscription _uploaded;
    Runtime::ScopedSubscription _close;
    Runtime::ScopedSubscription _restart;
    Runtime::ScopedSubscription _shown;
    // Unscaled time by which the upload must have reported; below 0 when not waiting.
    double _uploadDeadline = -1.0;
    // Two answers unlock restart: the count, or a failure of either request (first one wins).
    bool _restartSettled = false;
};
