/*
 * Connects a window manager to the mixer's snapshots controller. At Start an adapter subscribes to
 * the manager on the same object, re-raises its three events without their arguments, and is
 * handed to the controller. Destroying the component drops its hold on the adapter.
 */
#include "content/audio/WindowAudioLink.h"

#include "content/audio/GameAudio.h"
#include "game/audio/AudioSnapshotsController.h"
#include "game/audio/IWindowEvents.h"
#include "game/core/ui/WindowManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

namespace
{

using Hollowpine::Core::UI::WindowManager;

// The window manager's events as the sound code sees them.
class WindowManagerEvents final : public IWindowEvents
{
public:
    // The handlers capture this, so the adapter must stay at one address while subscribed; it is
    // made once, on the heap.
    explicit WindowManagerEvents(WindowManager& manager) : _manager(&manager)
    {
        _openedLink =
            manager.OnWindowOpened.SubscribeScoped([this](WindowManager&, const auto&) { _opened.Raise(); });
        _closingLink = manager.OnWindowClosing.SubscribeScoped([this](WindowManager&, const auto&)
                                                               { _closing.Raise(); });
        _closedLink =
            manager.OnWindowClosed.SubscribeScoped([this](WindowManager&, const auto&) { _closed.Raise(); });
    }

    Runtime::Event<>& WindowOpened() override { return _opened; }
    Runtime::Event<>& WindowClosing() override { return _closing; }
    Runtime::Event<>& WindowClosed() override { return _closed; }
    bool HasFocusedWindow() const override
    {
        // The manager may be gone before the adapter, in which case no window counts as focused.
        const WindowManager* manager = _manager.Get();
        return manager && manager->FocusedWindow() != nullptr;
    }

private:
    Runtime::Ref<WindowManager> _manager;
    Runtime::Event<> _opened;
    Runtime::Event<> _closing;
    Runtime::Event<> _closed;
    // Declared after the events, so the subscriptions end first on destruction and no handler can
    // raise a destroyed event.
    Runtime::ScopedSubscription _openedLink;
    Runtime::ScopedSubscription _closingLink;
    Runtime::ScopedSubscription _closedLink;
};

} // namespace

void WindowAudioLink::Start()
{
    // Without a manager on this object nothing is linked and the controller keeps the events it
    // had.
    WindowManager* manager = GetGameObject().GetComponent<WindowManager>();
    if (!manager)
        return;
    _events = std::make_shared<WindowManagerEvents>(*manager);
    GameAudio::Snapshots().Intialize(_events);
}

void WindowAudioLink::OnDestroy()
{
    _events.reset();
}
