/*
 * Picks a first tip at random, then steps through the catalogue in order.
 */
#include "game/interface/LoadingTipsPresenter.h"

#include "runtime/core/Time.h"

void LoadingTipsPresenter::Initialize()
{
    // Returning here leaves _current at -1, which also keeps Update from changing tips.
    if (!_tipsCataloque || _tipsCataloque->empty())
        return;
    Show(_random.Range(0, static_cast<int>(_tipsCataloque->size())));
}

void LoadingTipsPresenter::Update()
{
    if (_changeSeconds <= 0.0f || _current < 0 || !_tipsCataloque || _tipsCataloque->size() < 2)
        return;
    _elapsed += Runtime::Time::UnscaledDeltaTime();
    if (_elapsed < _changeSeconds)
        return;
    // Time beyond the interval is dropped: at 5.2 of 5 seconds the count restarts at 0, not 0.2.
    _elapsed = 0.0f;
    // Wraps at the end: with 3 tips, index 2 is followed by 0.
    Show((_current + 1) % static_cast<int>(_tipsCataloque->size()));
}

void LoadingTipsPresenter::Show(int index)
{
    _current = index;
    if (ILoadingTipsView* view = GetView())
        view->SetTipImage((*_tipsCataloque)[static_cast<size_t>(index)]);
}
