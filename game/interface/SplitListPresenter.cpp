/*
 * Builds the results' split rows from the tracker's passes and reference. The finish event opens a
 * gate flag and fills the list; splits before it are ignored, and those after it rebuild the whole
 * list. Both subscriptions capture this presenter, so Deinitialize resets them.
 */
#include "game/interface/SplitListPresenter.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/startup/SettingsController.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& SplitListPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<SplitListPresenter>({
        Field("_splitTracker", &SplitListPresenter::_splitTracker, MemberAccess::Private, InjectAttribute()),
        Field("_race", &SplitListPresenter::_race, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

std::string SplitListPresenter::LabelText(size_t index, size_t gateCount)
{
    // With 3 gates, index 2 gives "Checkpoint 2" and index 3 "Lap 1"; number 0 marks the start.
    const SplitTimes::Label label = SplitTimes::LabelOf(index, gateCount);
    if (label.Number == 0)
        return "Start";
    return (label.IsLap ? "Lap " : "Checkpoint ") + std::to_string(label.Number);
}

void SplitListPresenter::Initialize()
{
    // Settings passed in through SetSettings win; the global container is only a fallback, and
    // without either the normal palette is used.
    if (!_settings)
        if (const std::shared_ptr<IOCContainer> global = IOCContainer::Global();
            global && global->Contains<SettingsController>())
            _settings = global->GetShared<SettingsController>();
    if (ISplitListView* view = GetView())
        view->SetRowCount(0);
    _raceFinished = false;
    if (_race)
        _finished = _race->OnFinished.SubscribeScoped(
            [this]
            {
                _raceFinished = true;
                Refresh();
            });
    if (SplitTracker* tracker = _splitTracker.Get())
        _split = tracker->OnSplit.SubscribeScoped(
            [this](size_t)
            {
                // The split that completes the last lap can arrive after the finish, and this
                // second refresh adds its row.
                if (_raceFinished)
                    Refresh();
            });
}

void SplitListPresenter::Refresh()
{
    const SplitTracker* tracker = _splitTracker.Get();
    ISplitListView* view = GetView();
    if (!tracker || !view)
        return;
    const std::span<const float> passes = tracker->Passes();
    const bool colourBlind = _settings && _settings->ColourBlindPalette.Value();
    view->SetTitle(tracker->HasReference() ? "SPLITS AGAINST " + tracker->ReferenceName() : "SPLITS");
    // Row k is pass k + 1: the start line is where the clock begins, not a split.
    const size_t rows = passes.empty() ? 0 : passes.size() - 1;
    view->SetRowCount(rows);
    // Times count from the start line, not the race start: passes 1.5 and 12.0 show 10.5 in row 0.
    // The empty check above keeps size() - 1 from wrapping.
    for (size_t k = 0; k < rows; ++k)
        view->SetRow(k, LabelText(k + 1, tracker->GateCount()), passes[k + 1] - passes[0],
                     tracker->GapAt(k + 1), colourBlind);
}
