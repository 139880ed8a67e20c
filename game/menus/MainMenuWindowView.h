#pragma once

#include "game/core/ui/WindowView.h"
#include "game/menus/IMainMenuWindowView.h"

// The home screen: quick race, custom race, garage and tournaments.
class MainMenuWindowView : public Hollowpine::Core::UI::WindowView, public IMainMenuWindowView
{
public:
    void UI_QuickRaceClick() { OnQuickRaceClicked.Raise(); }
    void UI_CustomRaceClick() { OnCustomRaceClicked.Raise(); }
    void UI_GarageClick() { OnGarageClicked.Raise(); }
    void UI_JoinTournament() { OnJoinTournamentClicked.Raise(); }
};
