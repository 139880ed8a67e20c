#include "game/interface/windows/DriverDataView.h"

#include "game/menus/IUserProfileView.h"
#include "runtime/core/GameObject.h"

void DriverDataView::SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile)
{
    UserProfilePresenter* presenter = _userProfilePresenter.Get();
    if (!presenter)
        return;
    const bool none = !profile;
    presenter->SetUserProfile(std::move(profile));
    // A recycled row must not keep the name of the driver it showed before.
    if (none)
        if (auto* view = presenter->GetGameObject().GetComponent<IUserProfileView>())
            view->SetNickname({});
}
