/*
 * Ties a leaderboard row's data event to its replay button: new data stores the entry and decides
 * whether the button shows, and a press hands over the entry stored last.
 */
#include "game/replay/ReplayRowLink.h"

void ReplayRowLink::SetUp(LeaderboardEntryView& row, Runtime::UI::Button& button, HasRun hasRun, Open open)
{
    _button = button;
    _hasRun = std::move(hasRun);
    _open = std::move(open);
    // Hidden until the row's first data arrives, since _entry holds nothing to replay before.
    button.GetGameObject().SetActive(false);
    Runtime::Ref<ReplayRowLink> self(*this);
    _subscription = row.OnDataSet.SubscribeScoped(
        [self](const LeaderboardEntryData& entry)
        {
            if (ReplayRowLink* link = self.Get())
                link->Show(entry);
        });
    button.onClick.Subscribe(
        [self]
        {
            if (ReplayRowLink* link = self.Get())
                if (link->_open)
                    link->_open(link->_entry);
        });
}

void ReplayRowLink::Show(const LeaderboardEntryData& entry)
{
    _entry = entry;
    if (Runtime::UI::Button* button = _button.Get())
        button->GetGameObject().SetActive(_hasRun && _hasRun(entry));
}
