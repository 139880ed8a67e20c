#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/menus/IUserProfileView.h"
#include "runtime/core/Event.h"

#include <memory>

namespace Montaro::Models::Application
{
class UserProfile;
}

// Shows a user's name and avatar badge and follows name changes until another profile is set.
class UserProfilePresenter : public Hollowpine::Core::Architecture::Presenter<IUserProfileView>
{
public:
    // Initialises first if needed; stops following the previous profile and clears its avatar;
    // with a profile, follows its name and shows name, avatar and the content.
    void SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile);
    const std::shared_ptr<Montaro::Models::Application::UserProfile>& GetUserProfile() const
    {
        return _userProfile;
    }

protected:
    // A profile set before initialisation is shown now.
    void Initialize() override;
    void Deinitialize() override;

private:
    void Show();

    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile;
    Runtime::ScopedSubscription _onNicknameChanged;
};
