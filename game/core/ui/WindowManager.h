#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "game/core/common/EventArgs.h"
#include "game/core/tween/Tween.h"
#include "game/core/ui/ICloseable.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Canvas.h"

#include <functional>
#include <vector>

namespace Hollowpine::Core::UI
{

// Keeps the windows (children of its object) on the focus stack: decides what hides when a window
// opens, what comes back when it closes, and falls back to the default window, or to the exit window
// when the back key finds nothing else. A dimming layer lies under the topmost window that wants it.
class WindowManager : public Architecture::SingletonComponent<WindowManager>, public ICloseable
{
public:
    using WindowEventArgs = Common::EventArgs<IWindowView*>;
    using Callback = std::function<void()>;

    Runtime::Event<WindowManager&, const WindowEventArgs&> OnWindowClosing;
    Runtime::Event<WindowManager&, const WindowEventArgs&> OnWindowClosed;
    Runtime::Event<WindowManager&, const WindowEventArgs&> OnWindowOpened;

    // The top of the focus stack if it is a window.
    WindowView* FocusedWindow() const;
    // Every window on the focus stack, top first.
    std::vector<WindowView*> OpenedWindows() const;
    bool IsAnyWindowOpened() const { return FocusedWindow() != nullptr; }

    void OpenWindow(WindowView& window);
    void OpenWindow(IWindowView& window);
    // Opens the first child window of type T, if any.
    template <class T> void OpenWindow()
    {
        if (T* window = GetGameObject().template GetComponentInChildren<T>(true))
            OpenWindow(static_cast<WindowView&>(*window));
    }
    // True with no focused window, an additive window, or a cancelable focused one.
    bool CanOpenWindow(const IWindowView& window) const;
    // True when the window is focused and cancelable.
    bool CanCloseWindow(const IWindowView& window) const;
    void CloseFocusedWindow() { CloseFocusedWindow(true, nullptr); }
    void CloseFocusedWindow(bool handleFocus, Callback callback);
    // Closes the windows top-down; none below is re-opened, the default window is not opened.
    void CloseAllWindow() { CloseAllWindow(nullptr); }
    void CloseAllWindow(Callback callback);
    bool ShouldShowBackButton(const IWindowView& window) const;
    // Bound to the dimming layer.
    void UI_CloseLayerClicked();
    // The back key with no window left: opens the exit window, if one is set.
    void Close() override;

    void SetDefaultWindow(WindowView* window) { _defaultWindow = window; }
    void SetExitWindow(WindowView* window) { _exitWindow = window; }
    WindowView* DefaultWindow() const { return _defaultWindow.Get(); }
    WindowView* ExitWindow() const { return _exitWindow.Get(); }
    // The dimming layer's canvas (enabled while it shows) and the tween that fades it.
    void SetCloseLayer(Runtime::UI::Canvas* layer, Tween2::Tween* tween);
    void SetDebug(bool value) { _DEBUG = value; }
    Runtime::UI::Canvas* CloseLayer() const { return _closeLayer.Get(); }

    void Awake() override;

private:
    void CloseWindow(WindowView& window, bool handleFocus,
                     std::function<void(Architecture::IView&, bool)> callback);
    void ActivateWindow(WindowView& window);
    void ShowCloseLayer();
    void HideCloseLayer();
    // The rest of closing the focused window, once its hiding has ended.
    void OnClosedWindowHidden(WindowView& closed, const Callback& callback);
    void OnFocusedWindowClosed();

    Runtime::Ref<Runtime::UI::Canvas> _closeLayer;
    Runtime::Ref<Tween2::Tween> _closeLayerTween;
    // Fading out; the layer turns off when the tween stops.
    bool _closeLayerHiding = false;
    bool _DEBUG = false;
    Runtime::Ref<WindowView> _defaultWindow;
    Runtime::Ref<WindowView> _exitWindow;
};

} // namespace Hollowpine::Core::UI
