/*
 * Waits for the player to press a key or pad button and reports it as the new control for a slot.
 * Begin stores the callbacks and takes the focus; Update then polls keys or pads, depending on the
 * slot, until Finish reports a valid control or Cancel ends the wait. Both endings clear the
 * waiting flag, release the focus and call at most one of the two callbacks.
 */
#include "game/controls/BindingCapture.h"

#include "game/controls/ControlBindings.h"
#include "game/core/ui/FocusManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/input/EventKeyboard.h"
#include "runtime/input/InputSystem.h"
#include "runtime/ui/EventSystem.h"

using Hollowpine::Core::UI::FocusManager;

namespace
{
// The back keys cancel; they are never bound.
bool IsBackKey(std::string_view control)
{
    return control == "escape";
}
} // namespace

void BindingCapture::Begin(ControlSlot slot, Done done, std::function<void()> cancelled)
{
    // The earlier wait gets its cancelled callback before its state is overwritten.
    if (_waiting)
        Cancel();
    _waiting = true;
    _slot = slot;
    // Update ignores input up to this count, so the key press that opened the wait is not taken as
    // the binding.
    _begunAt = Runtime::InputSystem::UpdateCount();
    _padArmed = false;
    _done = std::move(done);
    _cancelled = std::move(cancelled);
    FocusManager::Register(*this);
    if (Runtime::UI::EventSystem* events = Runtime::UI::EventSystem::Current())
        events->SetSelectedGameObject(&GetGameObject());
}

void BindingCapture::Cancel()
{
    if (!_waiting)
        return;
    _waiting = false;
    // Unregisters only while this is the active entry, so that another one's focus is not taken
    // away.
    if (FocusManager::IsActive(*this))
        FocusManager::Unregister();
    // Moved out and cleared before the call, because the callback may call Begin again and its new
    // callbacks must survive.
    auto cancelled = std::move(_cancelled);
    _done = {};
    if (cancelled)
        cancelled();
}

void BindingCapture::Finish(const std::string& control)
{
    _waiting = false;
    if (FocusManager::IsActive(*this))
        FocusManager::Unregister();
    auto done = std::move(_done);
    _cancelled = {};
    if (done)
        done(control);
}

// A disabled component would otherwise stay waiting and keep the focus.
void BindingCapture::OnDisable()
{
    Cancel();
}

bool BindingCapture::OnKey(std::string_view, bool, bool)
{
    // The key is not examined here; CaptureKey reads it from the input events.
    return _waiting;
}

bool BindingCapture::CaptureKey()
{
    for (const Runtime::InputEvent& event : Runtime::InputSystem::Events().FrameEvents())
    {
        // A key still held down sends repeats, which are not a fresh press.
        if (event.type != Runtime::InputEventType::KeyDown || event.repeat)
            continue;
        // The physical key first, as the keyboard device maps it.
        std::string control = Runtime::EventKeyboard::ControlPath(event.Code());
        if (control.empty())
            control = Runtime::EventKeyboard::ControlPath(event.Key());
        // An unsuitable key does not end the wait; the next event is tried.
        if (control.empty() || IsBackKey(control) || !ControlBindings::IsValidControl(_slot, control))
            continue;
        Finish(control);
        return true;
    }
    return false;
}

bool BindingCapture::CapturePad()
{
    bool anyPressed = false;
    for (const auto& device : Runtime::InputSystem::Devices())
    {
        // A player's pad; not the pads the autopilot or the on-screen controls feed.
        if (!device->MatchesLayout("Gamepad") || !device->NavigatesInterface())
            continue;
        for (const Runtime::InputControl& control : device->Controls())
        {
            if (!control.IsButton() || control.Value() < 0.5f)
                continue;
            // Counts buttons that cannot be bound as well, since any held button delays arming.
            anyPressed = true;
            // If the button that opened the wait is still held, nothing is taken; a frame with no
            // button pressed arms the capture, and the next valid press is bound. The east button
            // is never bound.
            if (_padArmed && control.Path() != "buttonEast" &&
                ControlBindings::IsValidControl(_slot, control.Path()))
            {
                Finish(control.Path());
                return true;
            }
        }
    }
    // Starts listening once everything held when the wait began is let go.
    if (!anyPressed)
        _padArmed = true;
    return false;
}

void BindingCapture::Update()
{
    // Strictly later than the starting update, so capture begins with the next one.
    if (!_waiting || Runtime::InputSystem::UpdateCount() <= _begunAt)
        return;
    if (IsKeySlot(_slot))
        CaptureKey();
    else
        CapturePad();
}
