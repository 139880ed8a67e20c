/*
 * Formats the race time inside the clock label's own text buffer.
 */
#include "game/interface/LiveTimerView.h"

#include "game/interface/TimeFormatter.h"

void LiveTimerView::SetRaceTime(float raceTime)
{
    _raceTimeText.Set(TimeFormatter::Format(raceTime, _raceTimeText.Buffer()));
}
