/*
 * Applies the presenter's values to the widgets of the custom race window. The setters skip
 * widgets that are not set, and text lines with nothing to say are hidden rather than left blank.
 * The notice is the one part that changes by itself: ShowNotice sets a deadline and Update hides
 * the text once it has passed.
 */
#include "game/menus/CustomRaceWindowView.h"

#include "game/interface/windows/LeaderboardPresenter.h"
#include "game/menus/ExtendedRaceDataPresenter.h"
#include "game/menus/components/LoadingButton.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace
{
// Accepts null, so callers can pass the result of Ref::Get directly.
void Show(Runtime::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}
} // namespace

// Until this has run the Refs are empty and the setters reach no widget.
void CustomRaceWindowView::SetWidgets(const Widgets& widgets)
{
    _selectedRacePresenter = widgets.SelectedRace;
    _leaderboardPresenter = widgets.Leaderboard;
    _raceButton = widgets.RaceButton;
    _raceLoading = widgets.RaceLoading;
    _raceButtonTitle = widgets.RaceButtonTitle;
    _shareButton = widgets.ShareButton;
    _changeRaceButton = widgets.ChangeRaceButton;
    _state = widgets.State;
    _retry = widgets.Retry;
    _notice = widgets.Notice;
    _shareCode = widgets.ShareCode;
}

void CustomRaceWindowView::SetRace(const Montaro::Models::Application::Race& race, bool readOnly)
{
    if (ExtendedRaceDataPresenter* card = _selectedRacePresenter.Get())
        card->SetRace(race);
    // A read-only race hides the change button altogether instead of disabling it.
    Show(_changeRaceButton.Get(), !readOnly);
}

void CustomRaceWindowView::SetTournament(
    const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament)
{
    if (ExtendedRaceDataPresenter* card = _selectedRacePresenter.Get())
        card->SetTournament(tournament);
}

void CustomRaceWindowView::SetRaceButton(bool interactable, bool loading, const std::string& title)
{
    // Stored before the widgets are touched, so RaceButtonTitle reports the title even when no
    // text widget is set.
    _raceButtonTitleText = title;
    if (Runtime::UI::Button* button = _raceButton.Get())
        button->SetInteractable(interactable);
    if (LoadingButton* spinner = _raceLoading.Get())
        spinner->SetLoading(loading);
    if (Runtime::UI::Text* text = _raceButtonTitle.Get())
        text->SetText(title);
}

bool CustomRaceWindowView::IsRaceButtonInteractable() const
{
    const Runtime::UI::Button* button = _raceButton.Get();
    // A missing button counts as not interactable.
    return button && button->Interactable();
}

void CustomRaceWindowView::SetShareShown(bool shown)
{
    Show(_shareButton.Get(), shown);
}

void CustomRaceWindowView::SetShareCode(const std::string& code)
{
    if (Runtime::UI::Text* text = _shareCode.Get())
    {
        // A code such as AB12 is shown as "Code: AB12"; an empty one gets no prefix and its object
        // is switched off.
        text->SetText(code.empty() ? "" : "Code: " + code);
        text->GetGameObject().SetActive(!code.empty());
    }
}

void CustomRaceWindowView::ShowLeaderboardLoading()
{
    if (LeaderboardPresenter* board = _leaderboardPresenter.Get())
    {
        // Removes an earlier failure or "No times yet" text before loading is shown.
        board->SetStatus("");
        board->ShowLoading();
    }
}

void CustomRaceWindowView::SetLeaderboard(std::vector<LeaderboardEntryData> entries)
{
    if (LeaderboardPresenter* board = _leaderboardPresenter.Get())
    {
        // The emptiness test has to come before the move on the next line, which gives the entries
        // away.
        board->SetStatus(entries.empty() ? NoTimesText : "");
        board->SetLeaderboardEntries(std::move(entries));
    }
}

void CustomRaceWindowView::SetLeaderboardFailed(const std::string& status)
{
    if (LeaderboardPresenter* board = _leaderboardPresenter.Get())
        board->SetStatus(status);
}

void CustomRaceWindowView::ClearLeaderboard()
{
    if (LeaderboardPresenter* board = _leaderboardPresenter.Get())
        board->ClearLeaderboard();
}

void CustomRaceWindowView::SetState(const std::string& text)
{
    if (Runtime::UI::Text* state = _state.Get())
    {
        state->SetText(text);
        // Tied to the text, so setting an empty string is the way to hide the line.
        state->GetGameObject().SetActive(!text.empty());
    }
}

void CustomRaceWindowView::SetRetryShown(bool shown)
{
    Show(_retry.Get(), shown);
}

void CustomRaceWindowView::ShowNotice(const std::string& text)
{
    Runtime::UI::Text* notice = _notice.Get();
    if (!notice)
        return;
    notice->SetText(text);
    notice->GetGameObject().SetActive(true);
    // Unscaled time keeps the notice running out while game time is paused. Shown at 10.0 it lasts
    // until 13.0; another at 12.0 replaces the text and moves the end to 15.0.
    _noticeUntil = Runtime::Time::UnscaledTimeAsDouble() + NoticeSeconds;
}

void CustomRaceWindowView::Update()
{
    // A negative deadline means no notice is showing, which is the usual case each frame.
    if (_noticeUntil < 0.0 || Runtime::Time::UnscaledTimeAsDouble() < _noticeUntil)
        return;
    // Reset first, so the notice is hidden once and later frames return early.
    _noticeUntil = -1.0;
    if (Runtime::UI::Text* notice = _notice.Get())
        notice->GetGameObject().SetActive(false);
}
