#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CreateTournamentWindowView.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/SelectRacePresenter.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/platform/DateTime.h"

#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class Tournament;
class TournamentDBData;
class UserProfile;
} // namespace Montaro::Models::Application

// Creates a tournament on the selected race, fetches it back by its new code, keeps it as a private
// one and opens the custom race window on it.
class CreateTournamentPresenter : public Hollowpine::Core::UI::WindowPresenter<CreateTournamentWindowView>,
                                  public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // The tournament the create call is given: From and To are the device's local wall-clock times
    // (the call sends them as UTC).
    static Montaro::Models::Application::Tournament
    NewTournament(const std::string& name, int durationHours, int lapCount, int raceCount, uint32_t trackId,
                  std::shared_ptr<Montaro::Models::Application::UserProfile> owner,
                  Runtime::DateTime localNow);
    // The current wall-clock time of the device's zone, as a DateTime.
    static Runtime::DateTime LocalNow();

    bool IsLoading() const { return _loading; }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnCreate(const std::string& name, int durationHours, int lapCount, int raceCount);
    void OnCreated(const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament);
    void ShowSelectedRace();
    void SetLoading(bool loading);

    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile;       // injected
    std::shared_ptr<Montaro::Models::Application::TournamentDBData> _tournamentDB; // injected
    Runtime::Ref<CustomRacePresenter> _customRacePresenter;                        // injected
    Runtime::Ref<SelectRacePresenter> _selectRacePresenter;                        // injected
    bool _loading = false;
    Runtime::ScopedSubscription _shown, _create, _changeRace;
};
