/*
 * Draws a progress source as a bar, a percentage and a caption, while tips rotate on a timer of
 * their own. Show routes the source's events into SetProgress, which writes only the widgets that
 * are set.
 */
#include "game/startup/LoadingView.h"

#include "game/core/common/IProgressable.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <algorithm>
#include <cmath>

void LoadingView::Show(Hollowpine::Core::Common::IProgressable& source)
{
    _subscription = source.OnProgressChanged.SubscribeScoped(
        [this](Hollowpine::Core::Common::IProgressable&,
               const Hollowpine::Core::Common::ProgressChangedEventArgs& args)
        { SetProgress(args.Progress); });
    // The event tells only of later changes, so the present value is drawn here.
    SetProgress(source.Progress());
}

void LoadingView::SetProgress(float progress)
{
    const float shown = std::clamp(progress, 0.0f, 1.0f);
    if (_bar)
        _bar->SetFillAmount(shown);
    if (_percent)
        _percent->SetText(std::to_string(std::lround(shown * 100.0f)) + " %");
    // With the default _stageAt of 0.1, 0.05 shows the first caption and 0.1 itself already the
    // later one.
    if (_caption)
        _caption->SetText(shown < _stageAt ? _firstStage : _laterStage);
}

void LoadingView::Start()
{
    ShowTip(0);
}

void LoadingView::Update()
{
    if (_tips.size() < 2)
        return;
    _tipElapsed += Runtime::Time::UnscaledDeltaTime();
    if (_tipElapsed >= _tipSeconds)
    {
        _tipElapsed = 0.0f;
        ShowTip((_tipIndex + 1) % _tips.size());
    }
}

void LoadingView::OnDestroy()
{
    _subscription = {};
}

void LoadingView::ShowTip(size_t index)
{
    _tipIndex = index;
    if (_tip && index < _tips.size())
        _tip->SetText(_tips[index]);
}
