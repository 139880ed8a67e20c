/*
 * Declares the header's view: clicks go out as events, and the title, back button and profile come
 * in through the setters. The profile is not drawn here but passed on to a nested presenter. The
 * flag and the tween subscription together track which way the back button group is going.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "game/core/tween/Tween.h"
#include "game/menus/IMenuHeaderView.h"
#include "game/menus/UserProfilePresenter.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

// The bar above every menu window: title, back button, the player's profile and settings.
class MenuHeaderView : public Hollowpine::Core::Architecture::View, public IMenuHeaderView
{
public:
    void SetWindowName(const std::string& name) override;
    void SetBackButtonActive(bool active) override;
    void SetUserProfile(std::shared_ptr<Montaro::Models::Application::UserProfile> profile) override;

    void UI_BackClick() { OnBackButtonClicked.Raise(); }
    void UI_ProfileClick() { OnProfileButtonClicked.Raise(); }
    void UI_SettingsClick() { OnSettingsButtonClicked.Raise(); }

    // Set on the scene object.
    void SetWidgets(Runtime::UI::Text* windowName, Runtime::GameObject* backButtonRoot,
                    Hollowpine::Core::Tween2::Tween* backButtonTween, UserProfilePresenter* profile)
    {
        _windowName = windowName;
        _backButtonRoot = backButtonRoot;
        _backButtonTween = backButtonTween;
        _userProfilePresenter = profile;
    }
    // Tells the requested state, not what is on screen: it is already false while the group is
    // still animating out.
    bool WindowNameActive() const { return _windowNameActive; }

private:
    Runtime::Ref<UserProfilePresenter> _userProfilePresenter;
    Runtime::Ref<Runtime::UI::Text> _windowName;
    Runtime::Ref<Runtime::GameObject> _backButtonRoot;
    Runtime::Ref<Hollowpine::Core::Tween2::Tween> _backButtonTween;
    // Held only while a hide is running; it switches the group off at the end.
    Runtime::ScopedSubscription _tweenStopped;
    // Starts as false, so a first SetBackButtonActive(false) changes nothing. The group therefore
    // has to start out hidden in the scene.
    bool _windowNameActive = false;
};
