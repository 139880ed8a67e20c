#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CreateTournamentPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/JoinTournamentWindowView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class TournamentDBData;
class UserProfile;
} // namespace Montaro::Models::Application

// Joins a tournament by its code: a known code keeps the tournament as a private one and closes the
// window (and the create window below it); an unknown one plays the invalid-code shake.
class JoinTournamentPresenter : public Hollowpine::Core::UI::WindowPresenter<JoinTournamentWindowView>,
                                public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    void SetPwd(const std::string& code);
    bool IsLoading() const { return _loading; }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnJoinTournamentClicked(const std::string& pwd);
    void SetLoading(bool loading);

    Runtime::Ref<CustomRacePresenter> _customRacePresenter;                        // injected
    Runtime::Ref<CreateTournamentPresenter> _createTournamentPresenter;            // injected
    std::shared_ptr<Montaro::Models::Application::TournamentDBData> _tournamentDB; // injected
    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile;       // injected
    bool _loading = false;
    Runtime::ScopedSubscription _join;
};
