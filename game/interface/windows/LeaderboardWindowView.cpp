/*
 * Puts results into the window's two lists and runs the restart button. The global list moves
 * between loading, rows and a status text. ResetRaceCount locks the button and shows a spinner;
 * SetRaceCount later hides the spinner, adds the count to the caption and decides whether the
 * button can be pressed. A missing widget is skipped, so the window works with part of the set.
 */
#include "game/interface/windows/LeaderboardWindowView.h"

#include "runtime/core/GameObject.h"

void LeaderboardWindowView::SetWidgets(const Widgets& widgets)
{
    _raceLeaderboardPresenter = widgets.RaceLeaderboard;
    _globalLeaderboardPresenter = widgets.GlobalLeaderboard;
    _restartButton = widgets.RestartButton;
    _restartButtonText = widgets.RestartButtonText;
    _restartSpinner = widgets.RestartSpinner;
    // Kept as the base caption, so a new count is added to this text and not to a caption that
    // already has one.
    _raceButtonText = widgets.RaceButtonText;
}

void LeaderboardWindowView::SetRaceLeaderboardEntries(std::vector<LeaderboardEntryData> entries)
{
    if (LeaderboardPresenter* list = _raceLeaderboardPresenter.Get())
    {
        list->SetType(LeaderboardType::Race);
        list->SetLeaderboardEntries(std::move(entries));
    }
}

void LeaderboardWindowView::SetGlobalLeaderboardEntries(std::vector<LeaderboardEntryData> entries)
{
    if (LeaderboardPresenter* list = _globalLeaderboardPresenter.Get())
    {
        // An earlier status, such as a failure, must go before rows are shown, as setting entries
        // does not clear it.
        list->SetStatus({});
        list->SetLeaderboardEntries(std::move(entries));
    }
}

void LeaderboardWindowView::SetGlobalLeaderboardStatus(std::string_view status)
{
    if (LeaderboardPresenter* list = _globalLeaderboardPresenter.Get())
        list->SetStatus(status);
}

void LeaderboardWindowView::ShowGlobalLeaderboardLoading()
{
    if (LeaderboardPresenter* list = _globalLeaderboardPresenter.Get())
    {
        list->SetStatus({});
        list->ClearLeaderboard();
        // Clearing the status and the rows does not touch the loading marker, so it is shown
        // explicitly.
        list->ShowLoading();
    }
}

std::string LeaderboardWindowView::RestartCaption(const std::string& base, int finished, int total)
{
    // With base "Race", 3 finished of 10 gives "Race (3/10)"; a total of 0 or less gives "Race".
    if (total <= 0)
        return base;
    return base + " (" + std::to_string(finished) + "/" + std::to_string(total) + ")";
}

void LeaderboardWindowView::ResetRaceCount()
{
    if (Runtime::UI::Text* text = _restartButtonText.Get())
        text->SetText(_raceButtonText);
    if (Runtime::UI::Button* button = _restartButton.Get())
        button->SetInteractable(false);
    if (Runtime::GameObject* spinner = _restartSpinner.Get())
        spinner->SetActive(true);
}

void LeaderboardWindowView::SetRaceCount(int finished, int total)
{
    if (Runtime::GameObject* spinner = _restartSpinner.Get())
        spinner->SetActive(false);
    if (Runtime::UI::Text* text = _restartButtonText.Get())
        text->SetText(RestartCaption(_raceButtonText, finished, total));
    if (Runtime::UI::Button* button = _restartButton.Get())
        button->SetInteractable(RestartAllowed(finished, total));
}

// Tab 0 shows the race list and tab 1 the global one; tab 2 hides both.
void LeaderboardWindowView::UI_OnTabChanged(int tab)
{
    LeaderboardPresenter* race = _raceLeaderboardPresenter.Get();
    LeaderboardPresenter* global = _globalLeaderboardPresenter.Get();
    // Further tabs (the splits) show their own content over neither list.
    if (race)
        tab == 0 ? race->Show() : race->Hide();
    if (global)
        tab == 1 ? global->Show() : global->Hide();
}

bool LeaderboardWindowView::RestartInteractable() const
{
    // A missing button counts as not interactable.
    const Runtime::UI::Button* button = _restartButton.Get();
    return button && button->Interactable();
}

const std::string& LeaderboardWindowView::RestartText() const
{
    // Static, so the returned reference stays valid when there is no text widget.
    static const std::string none;
    const Runtime::UI::Text* text = _restartButtonText.Get();
    return text ? text->GetText() : none;
}
