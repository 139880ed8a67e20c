/*
 * Declares the custom race window as a passive view. Button handlers raise events for the
 * presenter, which answers through the setters. The window keeps little state of its own: its
 * title, the race button's text and the time at which a notice ends.
 */
#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/interface/windows/LeaderboardEntryData.h"
#include "game/interface/windows/LeaderboardPresenter.h"
#include "game/menus/ExtendedRaceDataPresenter.h"
#include "game/menus/components/LoadingButton.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
struct Race;
class Tournament;
} // namespace Montaro::Models::Application

// The race window: the chosen track and tournament, the tournament's top times, the race button
// (with its count of races driven), share, change race and change car.
class CustomRaceWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    // Groups the widgets so they can be passed by name. All default to null, and one left out
    // simply goes without its part of the window.
    struct Widgets
    {
        ExtendedRaceDataPresenter* SelectedRace = nullptr;
        LeaderboardPresenter* Leaderboard = nullptr;
        Runtime::UI::Button* RaceButton = nullptr;
        LoadingButton* RaceLoading = nullptr;
        Runtime::UI::Text* RaceButtonTitle = nullptr;
        Runtime::GameObject* ShareButton = nullptr;
        Runtime::GameObject* ChangeRaceButton = nullptr;
        Runtime::UI::Text* State = nullptr; // what could not be loaded
        Runtime::GameObject* Retry = nullptr;
        Runtime::UI::Text* Notice = nullptr; // a passing message
        Runtime::UI::Text* ShareCode = nullptr;
    };
    // Counted from the latest ShowNotice call, in unscaled seconds.
    static constexpr float NoticeSeconds = 3.0f;
    static constexpr const char* NoTimesText = "No times yet";

    // Returns the stored title, so SetTitle must be called before the header asks for it.
    std::string WindowHeaderTitle() const override { return _title; }

    Runtime::Event<> OnRaceClicked;
    Runtime::Event<> OnShareClicked;
    Runtime::Event<> OnChangeRaceClicked;
    Runtime::Event<> OnChangeCarClicked;
    Runtime::Event<> OnRetryClicked;

    void SetWidgets(const Widgets& widgets);

    void SetTitle(std::string title) { _title = std::move(title); }
    // With readOnly set, the change race button is hidden.
    void SetRace(const Montaro::Models::Application::Race& race, bool readOnly);
    // Null is passed on to the race card, which is how the presenter signals that there is no real
    // tournament.
    void SetTournament(const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament);
    // Sets the lock, the loading state and the title in one call, so the three cannot drift apart.
    void SetRaceButton(bool interactable, bool loading, const std::string& title);
    void SetShareShown(bool shown);
    // The code others join with; empty hides it.
    void SetShareCode(const std::string& code);
    void ShowLeaderboardLoading();
    // Taken by value so the entries can be moved on to the leaderboard; an empty list shows
    // NoTimesText.
    void SetLeaderboard(std::vector<LeaderboardEntryData> entries);
    // Changes the status text and leaves the entries as they are.
    void SetLeaderboardFailed(const std::string& status);
    void ClearLeaderboard();
    // Empty hides the line.
    void SetState(const std::string& text);
    void SetRetryShown(bool shown);
    void ShowNotice(const std::string& text);

    // The title last passed to SetRaceButton, whether or not a text widget displays it.
    const std::string& RaceButtonTitle() const { return _raceButtonTitleText; }
    bool IsRaceButtonInteractable() const;

    // The click handlers hold no logic; whether a click has any effect is up to the subscriber.
    void UI_RaceClick() { OnRaceClicked.Raise(); }
    void UI_ShareClick() { OnShareClicked.Raise(); }
    void UI_ChangeRaceClick() { OnChangeRaceClicked.Raise(); }
    void UI_ChangeCarClick() { OnChangeCarClicked.Raise(); }
    void UI_RetryClick() { OnRetryClicked.Raise(); }

    // Hides the notice when its time is up.
    void Update() override;

private:
    Runtime::Ref<ExtendedRaceDataPresenter> _selectedRacePresenter;
    Runtime::Ref<LeaderboardPresenter> _leaderboardPresenter;
    Runtime::Ref<Runtime::UI::Button> _raceButton;
    Runtime::Ref<LoadingButton> _raceLoading;
    Runtime::Ref<Runtime::UI::Text> _raceButtonTitle, _state, _notice, _shareCode;
    Runtime::Ref<Runtime::GameObject> _shareButton, _changeRaceButton, _retry;
    // The title used until the presenter sets one.
    std::string _title = "Custom race";
    std::string _raceButtonTitleText;
    // End of the notice in unscaled time; negative while none is showing. Kept as a double to
    // match the clock it is compared with.
    double _noticeUntil = -1.0;
};
