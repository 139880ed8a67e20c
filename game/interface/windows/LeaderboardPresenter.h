/*
 * Passes a window's calls on to the leaderboard view. Each forwarded call first tries to
 * initialise the presenter and then does nothing if there is no view, so callers need not check
 * for one.
 */
#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/interface/windows/LeaderboardView.h"

// The logic side of a leaderboard list, driven by the window that holds it.
class LeaderboardPresenter : public Hollowpine::Core::Architecture::Presenter<ILeaderboardView>
{
public:
    void SetType(LeaderboardType type)
    {
        With([&](ILeaderboardView& v) { v.SetType(type); });
    }
    void ShowLoading()
    {
        With([](ILeaderboardView& v) { v.ShowLoading(); });
    }
    void SetLeaderboardEntries(std::vector<LeaderboardEntryData> entries)
    {
        // With calls f before it returns, so the captured entries are still alive when moved;
        // without a view they are dropped.
        With([&](ILeaderboardView& v) { v.SetLeaderboardEntries(std::move(entries)); });
    }
    void ClearLeaderboard()
    {
        With([](ILeaderboardView& v) { v.ClearLeaderboard(); });
    }
    void SetStatus(std::string_view status)
    {
        With([&](ILeaderboardView& v) { v.SetStatus(status); });
    }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    template <class F> void With(F&& f)
    {
        TryDoInitialize();
        if (ILeaderboardView* view = GetView())
            f(*view);
    }
    void SetShown(bool shown)
    {
        TryDoInitialize();
        // SetActive belongs to IView, which ILeaderboardView does not derive from, so the cast
        // crosses over through the concrete object; a null view gives null.
        if (auto* view = dynamic_cast<Hollowpine::Core::Architecture::IView*>(GetView()))
            view->SetActive(shown);
    }
};
