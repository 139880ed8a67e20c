/*
 * Connects the create-tournament form's widgets to its presenter. Values flow in through the
 * setters and flow out as one event, raised when the create button is clicked. Each widget is held
 * by a Ref and tested before use, so a form with some of them unset still works as far as it can.
 */
#include "game/menus/CreateTournamentWindowView.h"

#include "game/menus/RaceDataPresenter.h"
#include "game/menus/components/LoadingButton.h"
#include "game/menus/components/TabsController.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

void CreateTournamentWindowView::SetWidgets(Runtime::UI::InputField* name, TabsController* duration,
                                            TabsController* laps, RaceDataPresenter* selectedRace,
                                            Runtime::UI::Button* create, LoadingButton* loading)
{
    _nameInputField = name;
    _raceDurationToggleGroup = duration;
    _raceLapsToggleGroup = laps;
    _selectedRacePresenter = selectedRace;
    _createButton = create;
    _createLoadingTween = loading;
}

// Selects tabs by index, not by value, so the default indices must match the order of the tabs on
// screen.
void CreateTournamentWindowView::ResetForm()
{
    if (TabsController* duration = _raceDurationToggleGroup.Get())
        duration->SelectTab(DurationValuesDefaultIndex);
    if (TabsController* laps = _raceLapsToggleGroup.Get())
        laps->SelectTab(LapsValuesDefaultIndex);
    if (Runtime::UI::InputField* name = _nameInputField.Get())
        name->SetText("");
}

void CreateTournamentWindowView::SetRace(const Montaro::Models::Application::Race& race)
{
    if (RaceDataPresenter* card = _selectedRacePresenter.Get())
        card->SetRace(race);
}

void CreateTournamentWindowView::SetLoading(bool loading)
{
    if (LoadingButton* spinner = _createLoadingTween.Get())
        spinner->SetLoading(loading);
    // The button is locked while loading, so a second click cannot start another create.
    if (Runtime::UI::Button* create = _createButton.Get())
        create->SetInteractable(!loading);
}

void CreateTournamentWindowView::UI_CreateClick()
{
    const TabsController* duration = _raceDurationToggleGroup.Get();
    const TabsController* laps = _raceLapsToggleGroup.Get();
    // A missing tab group reads as -1, the same as no selection, and the range check below then
    // drops the click.
    const int d = duration ? duration->GetSelectedTab() : -1;
    const int l = laps ? laps->GetSelectedTab() : -1;
    if (d < 0 || d >= static_cast<int>(DurationValues.size()) || l < 0 ||
        l >= static_cast<int>(LapsValues.size()))
        return;
    // Tabs 3 and 1 raise 24 hours and 3 laps. A missing name field gives an empty name, and the
    // race count is 0 because the form has no widget for it.
    const Runtime::UI::InputField* name = _nameInputField.Get();
    OnCreateTournamentClicked.Raise(name ? name->GetText() : std::string(),
                                    DurationValues[static_cast<size_t>(d)],
                                    LapsValues[static_cast<size_t>(l)], 0);
}
