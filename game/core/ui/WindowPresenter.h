#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/core/ui/IWindowView.h"
#include "game/core/ui/WindowManager.h"

#include <functional>

namespace Hollowpine::Core::UI
{

// The logic of a window; T is its view interface. CloseCallback runs whenever the window manager
// reports this window closed. Subclasses call Initialize and Deinitialize first.
template <class T> class WindowPresenter : public Architecture::Presenter<T>
{
public:
    std::function<void()> CloseCallback;

    void OpenWindow()
    {
        WindowManager* manager = WindowManager::Instance();
        IWindowView* window = Window();
        if (manager && window && manager->CanOpenWindow(*window))
            manager->OpenWindow(*window);
    }
    void CloseWindow()
    {
        WindowManager* manager = WindowManager::Instance();
        IWindowView* window = Window();
        if (manager && window && manager->CanCloseWindow(*window))
            manager->CloseFocusedWindow();
    }

protected:
    void Initialize() override
    {
        if (WindowManager* manager = WindowManager::Instance())
            _closed = manager->OnWindowClosed.SubscribeScoped(
                [this](WindowManager&, const WindowManager::WindowEventArgs& args)
                {
                    // Compared as whole objects: a view interface that is itself an IWindowView
                    // reaches the window through another base.
                    if (args.Content &&
                        dynamic_cast<const void*>(args.Content) == dynamic_cast<const void*>(Window()) &&
                        CloseCallback)
                        CloseCallback();
                });
    }
    // The subscription ends with it whether or not the window manager still exists.
    void Deinitialize() override { _closed.Reset(); }

private:
    IWindowView* Window() const { return dynamic_cast<IWindowView*>(this->GetView()); }

    Runtime::ScopedSubscription _closed;
};

} // namespace Hollowpine::Core::UI
