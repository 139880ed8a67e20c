#pragma once

#include "runtime/core/Event.h"

#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class UserProfile;
}

class IMenuHeaderView
{
public:
    virtual ~IMenuHeaderView() = default;
    virtual void SetWindowName(const std::string& name) = 0;
    // Shows or hides the title and back button group (nothing when unchanged).
    virtual void SetBackButtonActive(bool active) = 0;
    virtual void SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile) = 0;

    Runtime::Event<> OnBackButtonClicked;
    Runtime::Event<> OnProfileButtonClicked;
    Runtime::Event<> OnSettingsButtonClicked;
};
