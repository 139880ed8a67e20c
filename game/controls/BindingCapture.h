#pragma once

#include "game/controls/ControlAction.h"
#include "game/core/ui/ICloseable.h"
#include "runtime/core/Component.h"
#include "runtime/ui/EventHandlers.h"

#include <cstdint>
#include <functional>
#include <string>

// Waits for the next key (key slots) or game-pad button (the pad slot) and hands its control name
// over. While waiting it takes every key from the interface, so arrows and Return bind instead of
// navigating, and it sits on top of the focus stack, so the back key (Escape, a pad's east
// button) cancels the wait rather than closing the window. Presses already down when the wait
// begins do not count.
class BindingCapture : public Runtime::Component,
                       public Runtime::UI::IKeyHandler,
                       public Hollowpine::Core::UI::ICloseable
{
public:
    using Done = std::function<void(const std::string& control)>;

    // Replaces any wait in progress (cancelling it).
    void Begin(ControlSlot slot, Done done, std::function<void()> cancelled);
    void Cancel();
    bool Waiting() const { return _waiting; }
    ControlSlot Slot() const { return _slot; }

    void Update() override;
    void OnDisable() override;

    bool OnKey(std::string_view key, bool shift, bool ctrl) override;
    void OnText(std::string_view) override {}
    void Close() override { Cancel(); }

private:
    void Finish(const std::string& control);
    bool CaptureKey();
    bool CapturePad();

    bool _waiting = false;
    ControlSlot _slot = ControlSlot::Key;
    uint64_t _begunAt = 0;
    bool _padArmed = false;
    Done _done;
    std::function<void()> _cancelled;
};
