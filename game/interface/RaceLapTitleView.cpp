/*
 * Delays each lap title, shows it, then hides it, using two timers that count down in Update and
 * are idle below zero.
 */
#include "game/interface/RaceLapTitleView.h"

#include "runtime/core/Time.h"

void RaceLapTitleView::TitleFor(int next, int lapCount, TextBuffer& text)
{
    // With 3 laps, completing lap 1 gives "LAP 2", lap 2 "FINAL LAP" and lap 3 "FINISH".
    if (next == lapCount)
        text.Set("FINAL LAP");
    else if (next > lapCount)
        text.Set("FINISH");
    else
        text.Format("LAP %d", next);
}

void RaceLapTitleView::SetCurrentLap(int currentLap)
{
    _nextLap = currentLap + 1;
    _updateIn = UpdateDelay;
}

void RaceLapTitleView::Update()
{
    const float delta = Runtime::Time::DeltaTime();
    // A pending title goes first: the hide timer stands still until ShowTitle restarts it.
    if (_updateIn >= 0.0f)
    {
        _updateIn -= delta;
        if (_updateIn < 0.0f)
            ShowTitle();
    }
    else if (_hideIn >= 0.0f)
    {
        _hideIn -= delta;
        if (_hideIn < 0.0f)
            SetActive(false);
    }
}

void RaceLapTitleView::ShowTitle()
{
    SetActive(true);
    TitleFor(_nextLap, _lapCount, _text);
    if (auto* tween = _showTween.Get())
        tween->StartAnimation(false);
    _hideIn = _shownSeconds;
}
