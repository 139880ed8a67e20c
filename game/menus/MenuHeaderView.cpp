/*
 * Draws the header and animates its title and back button group in and out. Showing activates the
 * group before its tween starts, while hiding keeps it active until the tween has stopped. A
 * change of direction cancels the pending hide first.
 */
#include "game/menus/MenuHeaderView.h"

#include "game/menus/UserProfilePresenter.h"
#include "runtime/core/GameObject.h"

void MenuHeaderView::SetWindowName(const std::string& name)
{
    if (_windowName)
        _windowName->SetText(name);
}

void MenuHeaderView::SetBackButtonActive(bool active)
{
    if (active == _windowNameActive)
        return;
    _windowNameActive = active;
    // Dropped before StopAnimation, because stopping a running hide could otherwise fire its
    // handler and switch off a group that is about to be shown.
    _tweenStopped.Reset();
    Hollowpine::Core::Tween2::Tween* tween = _backButtonTween.Get();
    if (tween)
        tween->StopAnimation();
    if (active)
    {
        if (_backButtonRoot)
            _backButtonRoot->SetActive(true);
        if (tween)
            tween->StartAnimation(false);
        return;
    }
    // With nothing to animate, the group disappears at once.
    if (!tween)
    {
        if (_backButtonRoot)
            _backButtonRoot->SetActive(false);
        return;
    }
    // Subscribed before the tween starts, so that even an immediate stop is noticed and the group
    // is switched off.
    _tweenStopped = tween->OnStop().SubscribeScoped(
        [this]
        {
            _tweenStopped.Reset();
            if (_backButtonRoot)
                _backButtonRoot->SetActive(false);
        });
    tween->StartAnimation(true);
}

void MenuHeaderView::SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile)
{
    if (_userProfilePresenter)
        _userProfilePresenter->SetUserProfile(std::move(profile));
}
