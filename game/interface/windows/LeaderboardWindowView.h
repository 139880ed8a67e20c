#pragma once

#include "game/core/ui/WindowView.h"
#include "game/interface/windows/LeaderboardPresenter.h"
#include "runtime/core/Event.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

#include <string>
#include <vector>

// The results window: this race's drivers and the tournament's best times, restart and close.
class LeaderboardWindowView : public Hollowpine::Core::UI::WindowView
{
public:
    Runtime::Event<> OnCloseClicked;
    Runtime::Event<> OnRestartClicked;
    Runtime::Event<> OnReplayClicked;

    struct Widgets
    {
        LeaderboardPresenter* RaceLeaderboard = nullptr;
        LeaderboardPresenter* GlobalLeaderboard = nullptr;
        Runtime::UI::Button* RestartButton = nullptr;
        Runtime::UI::Text* RestartButtonText = nullptr;
        Runtime::GameObject* RestartSpinner = nullptr;
        std::string RaceButtonText = "RESTART";
    };
    void SetWidgets(const Widgets& widgets);

    void SetRaceLeaderboardEntries(std::vector<LeaderboardEntryData> entries);
    void SetGlobalLeaderboardEntries(std::vector<LeaderboardEntryData> entries);
    // The global list's state when its rows cannot come ("Off-line").
    void SetGlobalLeaderboardStatus(std::string_view status);
    void ShowGlobalLeaderboardLoading();
    // Locked, with the spinner, until the finished race count arrives.
    void ResetRaceCount();
    void SetRaceCount(int finished, int total);
    // Restart as in a tournament without a limit: the base caption, unlocked (the server still
    // refuses a run beyond the limit).
    void UnlockRestart() { SetRaceCount(0, 0); }
    // 0 the race list, 1 the global list.
    void UI_OnTabChanged(int tab);

    void UI_CloseClicked() { OnCloseClicked.Raise(); }
    void UI_RestartClicked() { OnRestartClicked.Raise(); }
    void UI_ReplayClicked() { OnReplayClicked.Raise(); }

    // "{0} ({1}/{2})" with a limit, the base caption without one.
    static std::string RestartCaption(const std::string& base, int finished, int total);
    static bool RestartAllowed(int finished, int total) { return total <= 0 || finished < total; }

    bool RestartInteractable() const;
    const std::string& RestartText() const;

private:
    Runtime::Ref<LeaderboardPresenter> _raceLeaderboardPresenter;
    Runtime::Ref<LeaderboardPresenter> _globalLeaderboardPresenter;
    Runtime::Ref<Runtime::UI::Button> _restartButton;
    Runtime::Ref<Runtime::UI::Text> _restartButtonText;
    Runtime::Ref<Runtime::GameObject> _restartSpinner;
    std::string _raceButtonText;
};
