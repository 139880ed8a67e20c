#pragma once

#include "game/controls/ControlAction.h"
#include "runtime/core/Event.h"

#include <string>

class IControlsWindowView
{
public:
    enum class BindingLook
    {
        Normal,
        // Another action uses the same control.
        Conflict,
        // Waiting for the key or button to bind.
        Waiting,
    };

    virtual ~IControlsWindowView() = default;
    virtual void SetBinding(ControlAction action, ControlSlot slot, const std::string& text,
                            BindingLook look) = 0;
    // 0..100, set without raising OnVibrationChanged.
    virtual void SetVibration(int percent) = 0;

    Runtime::Event<ControlAction, ControlSlot> OnBindingClick;
    Runtime::Event<> OnResetClick;
    // 0..1.
    Runtime::Event<float> OnVibrationChanged;
};
