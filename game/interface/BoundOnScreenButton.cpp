/*
 * Keeps the button's control path matched to the bindings: SetAction subscribes to changes, and
 * Follow looks the path up again, using the default bindings when there are no settings.
 */
#include "game/interface/BoundOnScreenButton.h"

#include "game/controls/ControlsSettings.h"

void BoundOnScreenButton::SetAction(ControlAction action)
{
    _action = action;
    if (ControlsSettings* controls = ControlsSettings::Current())
        _bindingsChanged = controls->OnBindingsChanged.SubscribeScoped([this] { Follow(); });
    // The subscription reports only later changes, so the current path is set here.
    Follow();
}

void BoundOnScreenButton::Follow()
{
    const ControlsSettings* controls = ControlsSettings::Current();
    const ControlBindings bindings = controls ? controls->Bindings() : ControlBindings::Defaults();
    SetControlPath(bindings.FirstPath(_action));
}

void BoundOnScreenButton::OnDestroy()
{
    _bindingsChanged.Reset();
    OnScreenButton::OnDestroy();
}
