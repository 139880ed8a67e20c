/*
 * Declares the presenter that keeps the code between SetPwd and the click, together with the state
 * of the request that the click starts.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/NewCreatedTournamentWindowView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class UserProfile;
}

// Shows a new tournament's code; Go fetches the tournament by it and opens the custom race window.
class NewCreatedTournamentPresenter
    : public Hollowpine::Core::UI::WindowPresenter<NewCreatedTournamentWindowView>,
      public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    void SetPwd(const std::string& code);

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnGo();

    Runtime::Ref<CustomRacePresenter> _customRacePresenter;                  // injected
    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile; // injected
    std::string _pwd;
    // True from the start of a request until its success or failure callback; clicks in between
    // are ignored.
    bool _loading = false;
    // Taken in Initialize and reset in Deinitialize, before the base class tears down.
    Runtime::ScopedSubscription _go;
};
