/*
 * Keeps the game's windows in order on the FocusManager stack, whose top entry, if it is a window,
 * is the focused one. Opening a non-additive window first hides the focused one without popping
 * it, and ActivateWindow shows the new one from the hide callback. Closing pops the entry, waits
 * for the hide, then OnClosedWindowHidden updates the dimming layer and either runs the caller's
 * callback or brings a window back. Sorting orders are computed from the stack's count, so pushing
 * and ordering must keep their sequence. Callbacks hold refs, since hiding can outlast the manager
 * or the window.
 */
#include "game/core/ui/WindowManager.h"

#include "game/core/tween/Tween.h"
#include "game/core/ui/FocusManager.h"
#include "game/core/ui/IBackButtonSettings.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Canvas.h"

namespace Hollowpine::Core::UI
{

namespace
{
// Lets the debug messages name a window pointer that may be null.
std::string NameOf(const WindowView* window)
{
    return window ? window->GetGameObject().Name() : "null";
}
} // namespace

void WindowManager::Awake()
{
    SingletonComponent::Awake();
    // A component that did not become the instance stops here, so the focus stack gets no second
    // manager entry.
    if (!IsInstance())
        return;
    // The bottom entry: the back key with no window left reaches Close.
    if (FocusManager::UseInternalFocusCloser())
        FocusManager::Register(*this);
}

// Null as well when the top entry is a closeable of another kind, such as this manager at the
// bottom; callers treat that as no window open.
WindowView* WindowManager::FocusedWindow() const
{
    return dynamic_cast<WindowView*>(FocusManager::Active());
}

std::vector<WindowView*> WindowManager::OpenedWindows() const
{
    std::vector<WindowView*> windows;
    // The stack can hold closeables that are not windows, this manager among them; the cast drops
    // those and keeps the order.
    for (ICloseable* c : FocusManager::Components())
        if (auto* window = dynamic_cast<WindowView*>(c))
            windows.push_back(window);
    return windows;
}

// An IWindowView that is not a WindowView is ignored, with no message.
void WindowManager::OpenWindow(IWindowView& window)
{
    if (auto* view = dynamic_cast<WindowView*>(&window))
        OpenWindow(*view);
}

void WindowManager::OpenWindow(WindowView& window)
{
    if (!CanOpenWindow(window))
        return;
    if (_DEBUG)
        Runtime::Log::Info("WindowManager.OpenWindow(" + NameOf(&window) + ")");
    WindowView* focused = FocusedWindow();
    // No hiding is needed first in these cases: an additive window leaves the focused one visible,
    // and the focused window itself is shown again in place.
    if (window.IsAdditive() || !focused || focused == &window)
    {
        ActivateWindow(window);
        return;
    }
    // The focused window hides but stays on the stack; the new one shows once it has gone.
    Runtime::Ref<WindowView> next(&window);
    Runtime::Ref<WindowManager> self(this);
    CloseWindow(*focused, false,
                [self, next](Architecture::IView&, bool)
                {
                    WindowView* w = next.Get();
                    if (WindowManager* manager = self.Get(); manager && w)
                        manager->ActivateWindow(*w);
                });
}

bool WindowManager::CanOpenWindow(const IWindowView& window) const
{
    const WindowView* focused = FocusedWindow();
    return !focused || window.IsAdditive() || focused->IsCancelable();
}

bool WindowManager::CanCloseWindow(const IWindowView& window) const
{
    const WindowView* focused = FocusedWindow();
    // Both pointers are compared as IWindowView, because the bases of a WindowView can lie at
    // different addresses.
    return focused && static_cast<const IWindowView*>(focused) == &window && focused->IsCancelable();
}

void WindowManager::ActivateWindow(WindowView& window)
{
    // Count is read before SetActive pushes the window. With one entry already there the order is
    // 20, and the layer, placed after the push, gets 10 * 2 - 5 = 15, between this window and one
    // at 10.
    window.GetCanvas().SetSortingOrder(10 * static_cast<int>(FocusManager::Count()) + 10);
    window.SetActive(true, true, nullptr, Architecture::DefaultAnimationCallbackType);
    if (window.ShowClosingLayer())
        ShowCloseLayer();
    // Raised without waiting for the show animation, as SetActive gets no callback. A covered
    // window that is shown again raises it too.
    OnWindowOpened.Raise(*this, WindowEventArgs(&window));
}

// Starts the hiding and leaves what follows to callback; with handleFocus false the window keeps
// its focus entry.
void WindowManager::CloseWindow(WindowView& window, bool handleFocus,
                                std::function<void(Architecture::IView&, bool)> callback)
{
    if (_DEBUG)
        Runtime::Log::Info("WindowManager.CloseWindow(" + NameOf(&window) + ", " +
                           (callback ? "callback" : "null") + ");");
    // Also raised for a window that is merely being covered, with no OnWindowClosed to follow;
    // that event comes from OnClosedWindowHidden, which only CloseFocusedWindow leads to.
    OnWindowClosing.Raise(*this, WindowEventArgs(&window));
    window.SetActive(false, handleFocus, std::move(callback), Architecture::DefaultAnimationCallbackType);
}

// Does not ask whether the window is cancelable; callers that must respect that check
// CanCloseWindow first.
void WindowManager::CloseFocusedWindow(bool handleFocus, Callback callback)
{
    if (_DEBUG)
        Runtime::Log::Info(std::string("WindowManager.CloseFocusedWindow(") +
                           (callback ? "callback" : "null") + ");");
    WindowView* focused = FocusedWindow();
    // With nothing to close the callback runs at once, so a chain of closes still reaches its end.
    if (!focused)
    {
        if (callback)
            callback();
        return;
    }
    Runtime::Ref<WindowView> closedRef(focused);
    Runtime::Ref<WindowManager> self(this);
    // Runs when hiding has ended, frames later: the manager or the window may be gone by then.
    CloseWindow(*focused, handleFocus,
                [self, closedRef, callback = std::move(callback)](Architecture::IView&, bool)
                {
                    WindowManager* manager = self.Get();
                    WindowView* closed = closedRef.Get();
                    // If either is gone the rest is dropped: neither the callback nor
                    // OnWindowClosed happens.
                    if (!manager || !closed)
                        return;
                    manager->OnClosedWindowHidden(*closed, callback);
                });
}

void WindowManager::OnClosedWindowHidden(WindowView& closedWindow, const Callback& callback)
{
    WindowView* closed = &closedWindow;
    closed->GetCanvas().SetSortingOrder(0);
    // With handleFocus true the closed window was popped before hiding, so the layer is now judged
    // by the window beneath it.
    OnFocusedWindowClosed();
    // A caller's callback replaces the restoring below, which is how CloseAllWindow goes down the
    // stack without showing the lower windows again.
    if (callback)
    {
        callback();
    }
    else if (_defaultWindow || FocusedWindow())
    {
        // With no window left the default one opens, but if it was the default that closed, the
        // exit window is opened instead when one is set. With a window left, closing an additive
        // one needs no restoring, since it had not hidden what lay beneath.
        WindowView* now = FocusedWindow();
        if (!now)
        {
            if (closed != _defaultWindow.Get())
                OpenWindow(*_defaultWindow);
            else if (_exitWindow)
                Close();
            else
                OpenWindow(*_defaultWindow);
        }
        else if (!closed->IsAdditive())
        {
            // Shown again without a second push; refused unless it is additive or cancelable, so
            // a covered window that is neither stays hidden.
            OpenWindow(*now);
        }
    }
    // Raised after the callback or the restoring, so the OnWindowOpened of a restored window is
    // heard before this event.
    OnWindowClosed.Raise(*this, WindowEventArgs(closed));
}

// Each close continues here from its callback: with B above A, B hides, then A, then FocusedWindow
// is null and the caller's callback runs. Windows that are not cancelable are closed too.
void WindowManager::CloseAllWindow(Callback callback)
{
    if (!FocusedWindow())
    {
        if (callback)
            callback();
        return;
    }
    Runtime::Ref<WindowManager> self(this);
    CloseFocusedWindow(true,
                       [self, callback = std::move(callback)]
                       {
                           if (WindowManager* manager = self.Get())
                               manager->CloseAllWindow(callback);
                       });
}

// A window with IBackButtonSettings decides for itself; otherwise the default and exit windows get
// no button.
bool WindowManager::ShouldShowBackButton(const IWindowView& window) const
{
    if (const auto* settings = dynamic_cast<const IBackButtonSettings*>(&window))
        return settings->ShowBackButton();
    const auto* view = dynamic_cast<const WindowView*>(&window);
    return view != _defaultWindow.Get() && view != _exitWindow.Get();
}

// Acts on whichever window is focused; one that is not cancelable ignores the click.
void WindowManager::UI_CloseLayerClicked()
{
    if (WindowView* focused = FocusedWindow(); focused && CanCloseWindow(*focused))
        CloseFocusedWindow();
}

// Also called when the default window closes with nothing beneath it. OpenWindow applies its usual
// check, so the exit window can be refused.
void WindowManager::Close()
{
    if (WindowView* exit = _exitWindow.Get())
        OpenWindow(*exit);
}

void WindowManager::SetCloseLayer(Runtime::UI::Canvas* layer, Tween2::Tween* tween)
{
    _closeLayer = layer;
    _closeLayerTween = tween;
}

void WindowManager::OnFocusedWindowClosed()
{
    if (_DEBUG)
        Runtime::Log::Info("WindowManager.OnFocusedWindowClosed();");
    // The layer stays up when the next window wants it too, so it does not fade out and in between
    // the two.
    WindowView* focused = FocusedWindow();
    if (!focused || !focused->ShowClosingLayer())
        HideCloseLayer();
    else
        ShowCloseLayer();
}

// Just under the window pushed last; a layer already showing stays where it is.
void WindowManager::ShowCloseLayer()
{
    Runtime::UI::Canvas* layer = _closeLayer.Get();
    if (!layer)
        return;
    if (layer->Enabled())
    {
        // Still fading out for the window closed before: fade back in instead of going dark under
        // the window now wanting it.
        if (_closeLayerHiding)
        {
            _closeLayerHiding = false;
            if (Tween2::Tween* tween = _closeLayerTween.Get())
            {
                // The handler from HideCloseLayer is still subscribed and would turn the canvas
                // off when this fade-in stops.
                tween->OnStop().Clear();
                tween->StartAnimation(false);
            }
        }
        return;
    }
    layer->SetOverrideSorting(true);
    // Relies on the window having been pushed already; before that the count would put the layer
    // 10 too low.
    layer->SetSortingOrder(10 * static_cast<int>(FocusManager::Count()) - 5);
    layer->SetEnabled(true);
    if (Tween2::Tween* tween = _closeLayerTween.Get())
    {
        tween->OnStop().Clear();
        tween->StartAnimation(false);
    }
}

void WindowManager::HideCloseLayer()
{
    Runtime::UI::Canvas* layer = _closeLayer.Get();
    // A fade-out already under way is left alone, so its stop handler is not subscribed twice.
    if (!layer || !layer->Enabled() || _closeLayerHiding)
        return;
    Tween2::Tween* tween = _closeLayerTween.Get();
    if (!tween)
    {
        // Without a tween there is no stop event to wait for, so the canvas goes off at once.
        layer->SetEnabled(false);
        return;
    }
    _closeLayerHiding = true;
    tween->StartAnimation(true);
    Runtime::Ref<Runtime::UI::Canvas> layerRef(layer);
    Runtime::Ref<Tween2::Tween> tweenRef(tween);
    Runtime::Ref<WindowManager> self(this);
    tween->OnStop().Subscribe(
        [self, layerRef, tweenRef]
        {
            // Left set, the flag could make the next HideCloseLayer return early and the layer
            // stay on.
            if (WindowManager* manager = self.Get())
                manager->_closeLayerHiding = false;
            if (Tween2::Tween* t = tweenRef.Get())
                t->OnStop().Clear();
            if (Runtime::UI::Canvas* l = layerRef.Get())
                l->SetEnabled(false);
        });
}

} // namespace Hollowpine::Core::UI
