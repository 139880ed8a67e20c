/*
 * Shows a short message when the input system reports a controller connected or disconnected. The
 * subscriptions last from OnEnable to OnDisable; each event calls Show, which sets a deadline, and
 * Update hides the label once that has passed.
 */
#include "game/controls/ControllerNotice.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputSystem.h"

void ControllerNotice::SetLabel(Runtime::UI::Text* label)
{
    _label = label;
    if (label)
        label->GetGameObject().SetActive(false);
}

void ControllerNotice::OnEnable()
{
    _connected = Runtime::InputSystem::ControllerConnected().SubscribeScoped(
        [this](const Runtime::InputDevice&) { Show(ConnectedText); });
    _disconnected = Runtime::InputSystem::ControllerDisconnected().SubscribeScoped(
        [this](const Runtime::InputDevice&) { Show(DisconnectedText); });
}

void ControllerNotice::OnDisable()
{
    _connected.Reset();
    _disconnected.Reset();
}

void ControllerNotice::Show(const char* text)
{
    Runtime::UI::Text* label = _label.Get();
    if (!label)
        return;
    label->SetText(text);
    label->GetGameObject().SetActive(true);
    // A notice arriving during another replaces its text and starts the full three seconds again.
    _hideAt = Runtime::Time::UnscaledTime() + ShowSeconds;
    _showing = true;
}

void ControllerNotice::Update()
{
    if (!_showing || Runtime::Time::UnscaledTime() < _hideAt)
        return;
    _showing = false;
    if (Runtime::UI::Text* label = _label.Get())
        label->GetGameObject().SetActive(false);
}
