#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CarCustomizationWindowPresenter.h"
#include "game/menus/CustomRaceWindowView.h"
#include "game/menus/SelectRacePresenter.h"
#include "game/menus/ShareTournamentPresenter.h"
#include "game/startup/ICustomRaceWindow.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>

class RaceDataCatalogue;
namespace Montaro::Models::Application
{
class UserProfile;
}

// The race window's logic: shows the selected race and tournament with its top times, locks the race
// button until the player's count of races in a real tournament is known, and starts the race.
class CustomRacePresenter : public Hollowpine::Core::UI::WindowPresenter<CustomRaceWindowView>,
                            public Hollowpine::Core::Architecture::IHasMemberTable,
                            public ICustomRaceWindow
{
public:
    static constexpr int TopCount = 50;
    static constexpr const char* CustomRaceTitle = "Custom race";
    static constexpr const char* LeaderboardFailedText = "Could not load the leaderboard";
    static constexpr const char* CountFailedText = "Could not load your races in this tournament";
    static constexpr const char* CopiedText = "Link copied to the clipboard";
    static constexpr const char* NotCopiedText = "The link could not be copied: ";

    // Loads the race scene (set on the scene object).
    void SetLoadGameScene(std::function<void()> load) { _loadGameScene = std::move(load); }

    // Opens the window on the selected race and tournament.
    void OpenWindow() override;
    void Refresh();

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void UpdateTitle();
    void OnChangeRace();
    void OnShare();
    uint64_t PlayerId() const;

    std::shared_ptr<RaceDataCatalogue> _raceDataCatalogue;                    // injected
    Runtime::Ref<SelectRacePresenter> _selectRacePresenter;                   // injected
    Runtime::Ref<CarCustomizationWindowPresenter> _carCustomizationPresenter; // injected
    Runtime::Ref<ShareTournamentPresenter> _shareTournamentPresenter;         // injected
    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile;  // injected
    std::function<void()> _loadGameScene;
    bool _raceReadOnly = false;
    // Answers to an earlier refresh are dropped.
    uint64_t _refresh = 0;
    Runtime::ScopedSubscription _shown, _race, _share, _changeRace, _changeCar, _retry;
};
