/*
 * Fills one tournament card and adds the tournament's identity to the view's bare click events.
 * The handlers set up in Initialize read the stored fields when they fire, so SetData can give the
 * card another tournament without subscribing again.
 */
#include "game/menus/TournamentEntryPresenter.h"

#include "game/menus/ExtendedRaceDataPresenter.h"
#include "game/models/application/Tournament.h"

void TournamentEntryPresenter::Initialize()
{
    if (ITournamentEntryView* view = GetView())
    {
        _tmpClickEvent =
            view->OnClick.SubscribeScoped([this] { OnClick.Raise(_tmpID, _tmpPwd, _tournamentType); });
        _tmpRemoveEvent = view->OnRemove.SubscribeScoped([this] { OnRemove.Raise(_tmpID, _tournamentType); });
    }
}

void TournamentEntryPresenter::Deinitialize()
{
    _tmpClickEvent.Reset();
    _tmpRemoveEvent.Reset();
}

void TournamentEntryPresenter::SetData(const TournamentEntryData& entry, TournamentType type)
{
    // Makes sure the view's events are connected, even if this is the first call on the card.
    TryDoInitialize();
    // Without a tournament the card falls back to id 0 and an empty join code.
    _tmpID = entry.Tournament ? entry.Tournament->Id : 0;
    _tmpPwd = entry.Tournament ? entry.Tournament->Pwd : "";
    _tournamentType = type;
    if (ExtendedRaceDataPresenter* card = _raceDataPresenter.Get())
    {
        card->SetRace(entry.Race);
        card->SetTournament(entry.Tournament);
    }
    if (ITournamentEntryView* view = GetView())
        view->SetLeaveShown(entry.LeaveEnabled);
}
