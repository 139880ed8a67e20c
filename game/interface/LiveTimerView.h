/*
 * Separates what the timer shows from how it is drawn: a presenter calls the interface, and the
 * view writes into two text buffers wrapped around its labels.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/TextBuffer.h"

class ILiveTimerView
{
public:
    virtual ~ILiveTimerView() = default;
    virtual void SetRaceTime(float raceTime) = 0;
    virtual void ResetRaceTime() = 0;
    virtual void SetLap(int currentLap, int totalLaps) = 0;
    virtual void ResetLap() = 0;
};

// The race clock and the lap counter ("2 / 3").
class LiveTimerView : public Hollowpine::Core::Architecture::View, public ILiveTimerView
{
public:
    // Replaces both buffers, so it should come before the first time or lap is set.
    void SetWidgets(Runtime::UI::Text* raceTimeText, Runtime::UI::Text* lapText)
    {
        _raceTimeText = TextBuffer(raceTimeText);
        _lapText = TextBuffer(lapText);
    }

    void SetRaceTime(float raceTime) override;
    // Resetting leaves the label empty; it does not show a zero time.
    void ResetRaceTime() override { _raceTimeText.Set({}); }
    void SetLap(int currentLap, int totalLaps) override { _lapText.Format("%d / %d", currentLap, totalLaps); }
    void ResetLap() override { _lapText.Set({}); }

private:
    TextBuffer _raceTimeText;
    TextBuffer _lapText;
};
