/*
 * Binds one profile at a time to the view. Setting a profile and initialising both end in Show, so
 * the two may come in either order, and Show does nothing until both a profile and a view are
 * there.
 */
#include "game/menus/UserProfilePresenter.h"

#include "game/models/application/UserProfile.h"

using Montaro::Models::Application::UserProfile;

void UserProfilePresenter::SetUserProfile(std::shared_ptr<UserProfile> profile)
{
    // Initialising may itself show the previous profile and subscribe to it, so the reset has to
    // follow.
    TryDoInitialize();
    _onNicknameChanged.Reset();
    if (IUserProfileView* view = GetView())
        view->UnsetAvatar();
    // The old profile is let go only after its subscription is gone, as the event belongs to it.
    _userProfile = std::move(profile);
    Show();
}

void UserProfilePresenter::Initialize()
{
    Show();
}

void UserProfilePresenter::Deinitialize()
{
    _onNicknameChanged.Reset();
}

void UserProfilePresenter::Show()
{
    IUserProfileView* view = GetView();
    if (!_userProfile || !view)
        return;
    _onNicknameChanged = _userProfile->OnNicknameChanged.SubscribeScoped(
        [this](const std::string& name)
        {
            if (IUserProfileView* v = GetView())
                v->SetNickname(name);
        });
    view->SetNickname(_userProfile->Username());
    view->SetAvatar(_userProfile->Avatar);
    view->Show();
}
