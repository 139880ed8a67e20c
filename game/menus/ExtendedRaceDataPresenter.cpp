/*
 * Fills a race card that also shows a tournament. The race goes straight to the nested race card,
 * while the tournament goes to this presenter's own view as ready-made text and its owner's avatar
 * to the badge presenter. Both nested presenters are optional, and the two setters touch separate
 * parts, so they may be called in either order.
 */
#include "game/menus/ExtendedRaceDataPresenter.h"

#include "game/menus/AvatarPresenter.h"
#include "game/menus/RaceDataPresenter.h"
#include "game/menus/TournamentTexts.h"
#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"

using Montaro::Models::Application::Tournament;

void ExtendedRaceDataPresenter::SetParts(RaceDataPresenter* race, AvatarPresenter* avatar)
{
    _raceDataPresenter = race;
    _avatarPresenter = avatar;
}

void ExtendedRaceDataPresenter::SetRace(const Montaro::Models::Application::Race& race)
{
    if (RaceDataPresenter* presenter = _raceDataPresenter.Get())
        presenter->SetRace(race);
}

void ExtendedRaceDataPresenter::SetTournament(const std::shared_ptr<Tournament>& tournament)
{
    TryDoInitialize();
    IExtendedRaceDataView* view = GetView();
    if (!view)
        return;
    view->SetTournamentShown(tournament != nullptr);
    if (!tournament)
        return;
    const std::string owner = tournament->Owner ? tournament->Owner->Username() : "";
    view->SetTournament(tournament->Name, owner.empty() ? "" : "by " + owner,
                        TournamentTexts::Status(*tournament, Runtime::DateTime::UtcNow()));
    // An owner without an avatar or with an empty username gets no badge. The same flag drives
    // ClearData below, so a card reused for another tournament doesn't keep the previous owner's
    // picture.
    const bool withOwner = tournament->Owner && tournament->Owner->Avatar && !owner.empty();
    view->SetOwnerShown(withOwner);
    if (AvatarPresenter* avatar = _avatarPresenter.Get())
    {
        if (withOwner)
            avatar->SetData(tournament->Owner->Avatar);
        else
            avatar->ClearData();
    }
}
