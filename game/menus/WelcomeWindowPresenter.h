/*
 * Subscribes to the view's accept click on Initialize and lets go on Deinitialize. The click goes
 * through the window manager rather than to the view itself, so the manager decides which window
 * closes.
 */
#pragma once

#include "game/core/ui/WindowPresenter.h"
#include "game/menus/WelcomeWindowView.h"

// Accept closes the focused window, which is this one.
class WelcomeWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<WelcomeWindowView>
{
protected:
    void Initialize() override
    {
        WindowPresenter::Initialize();
        if (WelcomeWindowView* view = GetView())
            _accept = view->OnAcceptClick.SubscribeScoped(
                []
                {
                    // Without a window manager the click does nothing.
                    if (auto* manager = Hollowpine::Core::UI::WindowManager::Instance())
                        manager->CloseFocusedWindow();
                });
    }
    void Deinitialize() override
    {
        // Undoes Initialize in reverse: the subscription goes first, then the base class.
        _accept.Reset();
        WindowPresenter::Deinitialize();
    }

private:
    Runtime::ScopedSubscription _accept;
};
