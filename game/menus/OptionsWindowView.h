/*
 * Declares the view that stands between the option widgets and whoever listens to
 * IOptionsWindowView. Widget callbacks enter through the UI_ methods and leave as events; values
 * to display enter through the Set overrides. The only state is the references to the widgets and
 * the subscriptions to them.
 */
#pragma once

#include "game/core/ui/WindowView.h"
#include "game/interface/IPauseChangeable.h"
#include "game/menus/IOptionsWindowView.h"
#include "game/menus/components/Switch.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Slider.h"

// The options: two volumes, three switches, graphics quality and the control layout button.
class OptionsWindowView : public Hollowpine::Core::UI::WindowView,
                          public IOptionsWindowView,
                          public IPauseChangeable
{
public:
    // Each pointer starts as null, so a caller names just the widgets it has. With only Music set,
    // the music slider works and the other setters do nothing.
    struct Widgets
    {
        Runtime::UI::Slider* Music = nullptr;
        Runtime::UI::Slider* Sounds = nullptr;
        Switch* Ghosts = nullptr;
        Switch* FPS = nullptr;
        Switch* Haptic = nullptr;
        Runtime::UI::Dropdown* Graphics = nullptr;
    };
    // Set on the scene object; the widgets' changes raise the view's events.
    void SetWidgets(const Widgets& widgets);

    // A race stays paused while this window is focused.
    bool GamePaused() const override { return true; }

    void SetMusicSliderValue(float value) override;
    void SetSoundsSliderValue(float value) override;
    void SetGhostsSwitchValue(bool value) override;
    void SetFPSSwitchValue(bool value) override;
    void SetHapticSwitchValue(bool value) override;
    void SetGraphicsDropdownValues(const std::vector<std::string>& names) override;
    void SetGraphicsDropdownSelectedIndex(int index) override;

    // The UI_ methods pass the value on unchanged and store nothing, so what a change does is up
    // to the subscribers.
    void UI_MusicSliderValueChanged(float value) { OnMusicSliderValueChanged.Raise(value); }
    void UI_SoundsSliderValueChanged(float value) { OnSoundsSliderValueChanged.Raise(value); }
    void UI_GhostsSwitchValueChanged(bool value) { OnGhostsSwitchValueChanged.Raise(value); }
    void UI_FPSSwitchValueChanged(bool value) { OnFPSSwitchValueChanged.Raise(value); }
    void UI_HapticSwitchValueChanged(bool value) { OnHapticSwitchValueChanged.Raise(value); }
    void UI_GraphicsDropdownValueChanged(int value) { OnGraphicsDropdownValueChanged.Raise(value); }
    // SetWidgets does not connect this one, as Widgets has no entry for the layout button; the
    // button's click has to be routed here separately.
    void UI_InputLayoutClick() { OnInputLayoutClick.Raise(); }

    // Reads the switch itself and not a stored copy, and is false when there is no switch.
    bool HapticSwitchValue() const { return _hapticSwitch && _hapticSwitch->State(); }

private:
    Runtime::Ref<Runtime::UI::Slider> _musicSlider;
    Runtime::Ref<Runtime::UI::Slider> _soundsSlider;
    Runtime::Ref<Switch> _ghostsSwitch;
    Runtime::Ref<Switch> _fpsSwitch;
    Runtime::Ref<Switch> _hapticSwitch;
    Runtime::Ref<Runtime::UI::Dropdown> _graphicsDropdown;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
