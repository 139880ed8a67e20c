/*
 * Wires the window's two click events while the presenter is initialised: one quits the engine,
 * the other asks the window manager to close the focused window.
 */
#pragma once

#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CloseAppWindowView.h"
#include "runtime/core/Engine.h"

// Close-app quits; cancel closes this window, and the window manager brings the main menu back.
class CloseAppPresenter : public Hollowpine::Core::UI::WindowPresenter<CloseAppWindowView>
{
protected:
    void Initialize() override
    {
        WindowPresenter::Initialize();
        CloseAppWindowView* view = GetView();
        if (!view)
            return;
        _close = view->OnCloseAppClicked.SubscribeScoped([] { Runtime::Engine::Quit(); });
        _cancel = view->OnCancelClicked.SubscribeScoped(
            []
            {
                // Closes whichever window has the focus, and does nothing when there is no
                // manager.
                if (auto* manager = Hollowpine::Core::UI::WindowManager::Instance())
                    manager->CloseFocusedWindow();
            });
    }
    void Deinitialize() override
    {
        // Undoes Initialize in reverse: the subscriptions first, then the base class.
        _close.Reset();
        _cancel.Reset();
        WindowPresenter::Deinitialize();
    }

private:
    Runtime::ScopedSubscription _close, _cancel;
};
