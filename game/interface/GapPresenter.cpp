/*
 * Passes split events on to the gap view and times how long the gap stays up. Initialize finds the
 * settings, hides the view and subscribes to the tracker; each split then shows a gap and restarts
 * the countdown that Update runs down.
 */
#include "game/interface/GapPresenter.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/Time.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& GapPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<GapPresenter>({
        Field("_splitTracker", &GapPresenter::_splitTracker, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void GapPresenter::Initialize()
{
    // Settings already given through SetSettings are kept; the container is asked when there are
    // none.
    if (!_settings)
        if (const std::shared_ptr<IOCContainer>& global = IOCContainer::Global();
            global && global->Contains<SettingsController>())
            _settings = global->GetShared<SettingsController>();
    if (IGapView* view = GetView())
        view->HideGap();
    if (SplitTracker* tracker = _splitTracker.Get())
        _split = tracker->OnSplit.SubscribeScoped([this](size_t index) { OnSplit(index); });
}

bool GapPresenter::ColourBlind() const
{
    // Without settings the normal palette is used.
    return _settings && _settings->ColourBlindPalette.Value();
}

void GapPresenter::OnSplit(size_t index)
{
    const SplitTracker* tracker = _splitTracker.Get();
    IGapView* view = GetView();
    if (!tracker || !view)
        return;
    const std::optional<float> gap = tracker->GapAt(index);
    if (!gap)
        return; // nothing to compare with at this checkpoint
    view->ShowGap(*gap, ColourBlind());
    // A split during the countdown starts it afresh, so the new gap also gets its full 2 seconds.
    _hideIn = ShownSeconds;
}

void GapPresenter::Update()
{
    // A negative value means no countdown is running. With 0.01 left and a frame of 0.016, the
    // value becomes -0.006: the view is hidden once and the next frame returns here.
    if (_hideIn < 0.0f)
        return;
    _hideIn -= Runtime::Time::DeltaTime();
    if (_hideIn < 0.0f)
        if (IGapView* view = GetView())
            view->HideGap();
}
