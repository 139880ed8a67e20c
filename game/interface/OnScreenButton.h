#pragma once

#include "runtime/input/OnScreenControl.h"
#include "runtime/ui/EventHandlers.h"

// A key drawn on the screen: held by the mouse or a finger, its control path reads 1, else 0, so
// the car's input actions take it like the key or pad button it stands for.
class OnScreenButton : public Runtime::OnScreenControl,
                       public Runtime::UI::IPointerDownHandler,
                       public Runtime::UI::IPointerUpHandler
{
public:
    void OnPointerDown(Runtime::UI::PointerEventData&) override { SendValueToControl(1.0f); }
    void OnPointerUp(Runtime::UI::PointerEventData&) override { SendValueToControl(0.0f); }
    void OnDisable() override
    {
        SendValueToControl(0.0f);
        OnScreenControl::OnDisable();
    }
};
