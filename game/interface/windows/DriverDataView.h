#pragma once

#include "game/core/architecture/View.h"
#include "game/menus/UserProfilePresenter.h"
#include "runtime/core/Ref.h"

#include <memory>

namespace Montaro::Models::Application
{
class UserProfile;
}

class IDriverDataView
{
public:
    virtual ~IDriverDataView() = default;
    // None clears the name and the badge.
    virtual void SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile) = 0;
};

// A driver as the leaderboards show one: the user's profile element (avatar badge and name).
class DriverDataView : public Hollowpine::Core::Architecture::View, public IDriverDataView
{
public:
    Runtime::Ref<UserProfilePresenter> _userProfilePresenter;

    void SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile) override;
};
