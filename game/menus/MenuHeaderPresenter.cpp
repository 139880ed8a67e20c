/*
 * Keeps the menu header in step with the window manager. Each time a window opens, the focused one
 * supplies the title and decides whether the back button shows. The header's own buttons work the
 * other way, asking the manager to open a window or close the focused one, unless an override has
 * taken over back.
 */
#include "game/menus/MenuHeaderPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/AvatarCustomizationWindowView.h"
#include "game/menus/OptionsWindowView.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/GameObject.h"

#include <cctype>

using namespace Hollowpine::Core::Architecture;
using Hollowpine::Core::UI::WindowManager;
using Hollowpine::Core::UI::WindowView;

const MemberTable& MenuHeaderPresenter::GetMemberTable() const
{
    using P = MenuHeaderPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

std::string MenuHeaderPresenter::TitleOf(const WindowView& window)
{
    std::string title;
    // The cast finds windows that name themselves; being a WindowHeaderTitle is optional for a
    // view.
    if (const auto* named = dynamic_cast<const IWindowHeaderTitle*>(&window))
        title = named->WindowHeaderTitle();
    else
    {
        title = window.GetGameObject().Name();
        // Removes every occurrence, not just the first: an object called "OptionsWindow" ends up
        // as "OPTIONS". Each pass shortens the string by the six letters of "Window", so the loop
        // ends.
        for (size_t at = title.find("Window"); at != std::string::npos; at = title.find("Window"))
            title.erase(at, 6);
    }
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

void MenuHeaderPresenter::Initialize()
{
    IMenuHeaderView* view = GetView();
    if (!view)
        return;
    // Without a manager at this moment the title is not followed, but the buttons below are still
    // connected, and they look the manager up again on each click.
    if (WindowManager* manager = WindowManager::Instance())
        _opened = manager->OnWindowOpened.SubscribeScoped(
            [this](WindowManager&, const WindowManager::WindowEventArgs&) { OnWindowOpened(); });
    _back = view->OnBackButtonClicked.SubscribeScoped([this] { OnBack(); });
    _profile = view->OnProfileButtonClicked.SubscribeScoped(
        []
        {
            if (WindowManager* manager = WindowManager::Instance())
                manager->OpenWindow<AvatarCustomizationWindowView>();
        });
    _settings = view->OnSettingsButtonClicked.SubscribeScoped(
        []
        {
            if (WindowManager* manager = WindowManager::Instance())
                manager->OpenWindow<OptionsWindowView>();
        });
    // Pushed once, here; the presenter does not pass the profile on again later.
    if (_userProfile)
        view->SetUserProfile(_userProfile);
}

void MenuHeaderPresenter::Deinitialize()
{
    _opened.Reset();
    _back.Reset();
    _profile.Reset();
    _settings.Reset();
}

void MenuHeaderPresenter::OnWindowOpened()
{
    WindowManager* manager = WindowManager::Instance();
    IMenuHeaderView* view = GetView();
    if (!manager || !view)
        return;
    // The focused window is asked for instead of taking the one from the event, so the header
    // describes whatever has the focus now.
    WindowView* focused = manager->FocusedWindow();
    if (!focused)
        return;
    view->SetWindowName(TitleOf(*focused));
    view->SetBackButtonActive(manager->ShouldShowBackButton(*focused));
}

void MenuHeaderPresenter::OnBack()
{
    // The override replaces the default entirely: if the window should close as well, the override
    // has to do that itself.
    if (_onBackButtonClickedOverride)
        _onBackButtonClickedOverride();
    else if (WindowManager* manager = WindowManager::Instance())
        manager->CloseFocusedWindow();
}
