/*
 * Adapts the option widgets to the view interface. SetWidgets stores the widgets and routes their
 * changes through the UI_ methods into the view's events, while the setters carry values the other
 * way. A widget may be missing: it then gets no subscription, and its setter does nothing.
 */
#include "game/menus/OptionsWindowView.h"

void OptionsWindowView::SetWidgets(const Widgets& widgets)
{
    _musicSlider = widgets.Music;
    _soundsSlider = widgets.Sounds;
    _ghostsSwitch = widgets.Ghosts;
    _fpsSwitch = widgets.FPS;
    _hapticSwitch = widgets.Haptic;
    _graphicsDropdown = widgets.Graphics;
    // Dropped before subscribing again, so a second call leaves no callbacks from the earlier
    // widgets and no doubled events.
    _subscriptions.clear();
    if (widgets.Music)
        _subscriptions.push_back(widgets.Music->onValueChanged.SubscribeScoped(
            [this](float v) { UI_MusicSliderValueChanged(v); }));
    if (widgets.Sounds)
        _subscriptions.push_back(widgets.Sounds->onValueChanged.SubscribeScoped(
            [this](float v) { UI_SoundsSliderValueChanged(v); }));
    if (widgets.Ghosts)
        _subscriptions.push_back(widgets.Ghosts->OnChangeState().SubscribeScoped(
            [this](bool v) { UI_GhostsSwitchValueChanged(v); }));
    if (widgets.FPS)
        _subscriptions.push_back(
            widgets.FPS->OnChangeState().SubscribeScoped([this](bool v) { UI_FPSSwitchValueChanged(v); }));
    if (widgets.Haptic)
        _subscriptions.push_back(widgets.Haptic->OnChangeState().SubscribeScoped(
            [this](bool v) { UI_HapticSwitchValueChanged(v); }));
    if (widgets.Graphics)
        _subscriptions.push_back(widgets.Graphics->onValueChanged.SubscribeScoped(
            [this](int v) { UI_GraphicsDropdownValueChanged(v); }));
}

void OptionsWindowView::SetMusicSliderValue(float value)
{
    // Set without notifying, or showing a stored value would come back as if the user had moved
    // the slider.
    if (_musicSlider)
        _musicSlider->SetValueWithoutNotify(value);
}

void OptionsWindowView::SetSoundsSliderValue(float value)
{
    if (_soundsSlider)
        _soundsSlider->SetValueWithoutNotify(value);
}

void OptionsWindowView::SetGhostsSwitchValue(bool value)
{
    if (_ghostsSwitch)
        _ghostsSwitch->SetState(value, false);
}

void OptionsWindowView::SetFPSSwitchValue(bool value)
{
    if (_fpsSwitch)
        _fpsSwitch->SetState(value, false);
}

void OptionsWindowView::SetHapticSwitchValue(bool value)
{
    if (_hapticSwitch)
        _hapticSwitch->SetState(value, false);
}

void OptionsWindowView::SetGraphicsDropdownValues(const std::vector<std::string>& names)
{
    if (!_graphicsDropdown)
        return;
    // Works on a copy of the list and puts the names after the options already there. On an empty
    // dropdown, name n gets index n.
    std::vector<std::string> options = _graphicsDropdown->Options();
    options.insert(options.end(), names.begin(), names.end());
    _graphicsDropdown->SetOptions(std::move(options));
}

void OptionsWindowView::SetGraphicsDropdownSelectedIndex(int index)
{
    // The index is handed on as it is, with no check here against the number of options.
    if (_graphicsDropdown)
        _graphicsDropdown->SetValueWithoutNotify(index);
}
