/*
 * Formats a whole km/h number into the text buffer; the caller converts the unit, and the buffer
 * follows the widget given to SetWidgets.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/TextBuffer.h"

class ISpeedMeterView
{
public:
    virtual ~ISpeedMeterView() = default;
    virtual void SetSpeed(int speed) = 0;
};

// "143 km/h".
class SpeedMeterView : public Hollowpine::Core::Architecture::View, public ISpeedMeterView
{
public:
    void SetWidgets(Runtime::UI::Text* speedText) { _speedText = TextBuffer(speedText); }
    void SetSpeed(int speed) override { _speedText.Format("%d km/h", speed); }

private:
    TextBuffer _speedText;
};
