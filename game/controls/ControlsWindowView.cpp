/*
 * Draws the controls window and reports the player's input as events. SetWidgets keeps references
 * to the widgets that are updated later and connects the buttons and slider to the UI_ methods,
 * which raise the events. SetBinding and SetVibration carry values the other way, into the
 * captions and the slider.
 */
#include "game/controls/ControlsWindowView.h"

#include <cmath>

namespace
{
const Runtime::Color NormalInk{0.94f, 0.95f, 0.97f, 1.0f};
const Runtime::Color ConflictInk{1.0f, 0.36f, 0.30f, 1.0f};
const Runtime::Color WaitingInk{0.95f, 0.75f, 0.20f, 1.0f};

std::string Percent(int percent)
{
    return std::to_string(percent) + " %";
}
} // namespace

void ControlsWindowView::SetWidgets(const Widgets& widgets)
{
    // Drops the old connections first, so that a button passed in again does not raise its event
    // twice per click.
    _subscriptions.clear();
    for (ControlAction action : AllControlActions)
    {
        for (ControlSlot slot : AllControlSlots)
        {
            const Cell& cell = widgets.Bindings[static_cast<size_t>(action)][static_cast<size_t>(slot)];
            _captions[static_cast<size_t>(action)][static_cast<size_t>(slot)] = cell.Caption;
            if (cell.Button)
                _subscriptions.push_back(cell.Button->onClick.SubscribeScoped(
                    [this, action, slot] { UI_BindingClick(action, slot); }));
        }
    }
    _vibration = widgets.Vibration;
    _vibrationValue = widgets.VibrationValue;
    if (widgets.Vibration)
        _subscriptions.push_back(
            widgets.Vibration->onValueChanged.SubscribeScoped([this](float v) { UI_VibrationChanged(v); }));
    if (widgets.Reset)
        _subscriptions.push_back(widgets.Reset->onClick.SubscribeScoped([this] { UI_ResetClick(); }));
}

void ControlsWindowView::SetBinding(ControlAction action, ControlSlot slot, const std::string& text,
                                    BindingLook look)
{
    Runtime::UI::Text* caption = _captions[static_cast<size_t>(action)][static_cast<size_t>(slot)].Get();
    if (!caption)
        return;
    // The mark in the text means a conflict does not rest on colour alone.
    caption->SetText(look == BindingLook::Conflict ? text + " !" : text);
    caption->SetColor(look == BindingLook::Conflict  ? ConflictInk
                      : look == BindingLook::Waiting ? WaitingInk
                                                     : NormalInk);
}

void ControlsWindowView::SetVibration(int percent)
{
    // Set without notifying, so that showing a stored strength does not come back as a change by
    // the player.
    if (_vibration)
        _vibration->SetValueWithoutNotify(static_cast<float>(percent) / 100.0f);
    if (_vibrationValue)
        _vibrationValue->SetText(Percent(percent));
}

void ControlsWindowView::UI_VibrationChanged(float value)
{
    // Updates the number as the slider moves, rounded as the presenter rounds it for storing.
    if (_vibrationValue)
        _vibrationValue->SetText(Percent(static_cast<int>(std::lround(value * 100.0f))));
    OnVibrationChanged.Raise(value);
}
