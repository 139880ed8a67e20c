/*
 * Puts each countdown text into the buffered widget first and starts the tween after it, skipping
 * a missing tween.
 */
#include "game/interface/RaceCountdownView.h"

void RaceCountdownView::SetTime(int time)
{
    _timeText.Format("%d", time);
    Play();
}

void RaceCountdownView::SetGO()
{
    _timeText.Set("GO!");
    Play();
}

void RaceCountdownView::SetFinish()
{
    _timeText.Set("FINISH!");
    Play();
}

void RaceCountdownView::Play()
{
    if (auto* tween = _tween.Get())
        tween->StartAnimation(false);
}
