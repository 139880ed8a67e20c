/*
 * Contract between the options window and its logic: setters push values into the controls, and
 * events carry the player's changes back with the new value. The view itself decides nothing about
 * what a setting does.
 */
#pragma once

#include "runtime/core/Event.h"

#include <string>
#include <vector>

class IOptionsWindowView
{
public:
    virtual ~IOptionsWindowView() = default;
    virtual void SetMusicSliderValue(float value) = 0;
    virtual void SetSoundsSliderValue(float value) = 0;
    // The switches are set without animation and without raising their events.
    virtual void SetGhostsSwitchValue(bool value) = 0;
    virtual void SetFPSSwitchValue(bool value) = 0;
    virtual void SetHapticSwitchValue(bool value) = 0;
    virtual void SetGraphicsDropdownValues(const std::vector<std::string>& names) = 0;
    // An index into the names given to SetGraphicsDropdownValues, so the list has to be filled
    // before a selection makes sense.
    virtual void SetGraphicsDropdownSelectedIndex(int index) = 0;

    Runtime::Event<float> OnMusicSliderValueChanged;
    Runtime::Event<float> OnSoundsSliderValueChanged;
    Runtime::Event<bool> OnGhostsSwitchValueChanged;
    Runtime::Event<bool> OnFPSSwitchValueChanged;
    Runtime::Event<bool> OnHapticSwitchValueChanged;
    Runtime::Event<int> OnGraphicsDropdownValueChanged;
    Runtime::Event<> OnInputLayoutClick;
};
