/*
 * Registers the loaded tournament store, then the custom race window if the scene has set one, and
 * reports completion within the same call.
 */
#include "game/startup/TournamentsBuilderEntry.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/online/TournamentDBData.h"
#include "game/startup/ICustomRaceWindow.h"

using Montaro::Models::Application::TournamentDBData;

void TournamentsBuilderEntry::Initialize()
{
    Container().Set(TournamentDBData::Load());
    if (CustomRacePresenter* customRace = _customRacePresenter.Get())
        Container().Set<ICustomRaceWindow>(customRace);
    Initialized();
}
