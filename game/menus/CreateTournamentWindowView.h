/*
 * Declares the create-tournament form: the choices it offers, the events it raises and the widgets
 * behind it. SetWidgets has to run before the other calls have an effect. The presenter then
 * resets the form, sets the race and listens for clicks.
 */
#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/RaceDataPresenter.h"
#include "game/menus/components/LoadingButton.h"
#include "game/menus/components/TabsController.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

#include <array>
#include <string>

namespace Montaro::Models::Application
{
struct Race;
}

// Create a tournament: its name, how long it runs, its laps and its track.
class CreateTournamentWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    // Looked up by the selected tab's index, so the order here must follow the order of the tabs.
    static constexpr std::array<int, 5> DurationValues{6, 12, 18, 24, 48}; // hours
    static constexpr std::array<int, 5> LapsValues{2, 3, 4, 5, 6};
    // Index 3 picks 24 from the durations, and index 1 below picks 3 from the laps. Reordering
    // either array means changing its index too.
    static constexpr int DurationValuesDefaultIndex = 3;
    static constexpr int LapsValuesDefaultIndex = 1;

    std::string WindowHeaderTitle() const override { return "Create a tournament"; }

    // name, duration in hours, laps, race count
    Runtime::Event<const std::string&, int, int, int> OnCreateTournamentClicked;
    Runtime::Event<> OnChangeRaceClicked;

    void SetWidgets(Runtime::UI::InputField* name, TabsController* duration, TabsController* laps,
                    RaceDataPresenter* selectedRace, Runtime::UI::Button* create, LoadingButton* loading);

    // The defaults again: 24 hours, 3 laps, no name.
    void ResetForm();
    void SetRace(const Montaro::Models::Application::Race& race);
    // Shows the loading state and disables the create button together.
    void SetLoading(bool loading);

    // Raises the create event just when both tab groups hold a selection inside their arrays.
    void UI_CreateClick();
    void UI_ChangeRaceClick() { OnChangeRaceClicked.Raise(); }

private:
    Runtime::Ref<Runtime::UI::InputField> _nameInputField;
    Runtime::Ref<TabsController> _raceDurationToggleGroup, _raceLapsToggleGroup;
    Runtime::Ref<RaceDataPresenter> _selectedRacePresenter;
    Runtime::Ref<Runtime::UI::Button> _createButton;
    Runtime::Ref<LoadingButton> _createLoadingTween;
};
